/*
 * Draws the stored text centred over the whole button, in a colour that depends on whether the
 * mouse button is down on it.
 */
#include "TextButton.h"

#include "Colours.h"
#include "Fonts.h"

namespace kelmarund
{
Kelmarund_TextButton::Kelmarund_TextButton()
    : juce::TextButton ("Text")
{
    setTriggeredOnMouseDown (true);
    setColour (buttonNormalColourId, Colours::white);
    setColour (buttonDownColourId, Colours::grey);
}

Kelmarund_TextButton::~Kelmarund_TextButton() = default;

void Kelmarund_TextButton::setDisplayText (const juce::String& newText)
{
    displayText = newText;
    repaint();
}

// Replaces the whole of JUCE's button painting, so the "Text" given to the base class is not
// drawn.
void Kelmarund_TextButton::paint (juce::Graphics& g)
{
    g.setColour (findColour (isMouseButtonDown() ? buttonDownColourId : buttonNormalColourId));
    g.setFont (Fonts::title());
    g.drawText (displayText, getLocalBounds().toFloat(), juce::Justification::centred, true);
}
} // namespace kelmarund
