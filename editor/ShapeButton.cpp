/*
 * Draws a button as a single stroked icon, chosen by number and coloured by whether the mouse
 * button is down on it. setShape stores the number, and paint builds the matching path afresh each
 * time.
 */
#include "ShapeButton.h"

#include "Colours.h"

namespace kelmarund
{
Kelmarund_ShapeButton::Kelmarund_ShapeButton()
    : juce::TextButton ("Shape")
{
    setTriggeredOnMouseDown (true);
    setColour (buttonNormalColourId, juce::Colours::white);
    setColour (buttonDownColourId, juce::Colours::grey);
}

Kelmarund_ShapeButton::~Kelmarund_ShapeButton() = default;

void Kelmarund_ShapeButton::setShape (int newShape)
{
    if (newShape == shape)
        return;

    shape = newShape;
    repaint();
}

void Kelmarund_ShapeButton::paint (juce::Graphics& g)
{
    g.setColour (findColour (isMouseButtonDown() ? buttonDownColourId : buttonNormalColourId));

    // The cast turns a negative number into a huge one, so one comparison rejects both ends: -1
    // becomes 4294967295, far above 5.
    if ((unsigned int) shape > (unsigned int) roundedRectangle)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    juce::Path path;

    // The corners follow the button's size; the other icons are laid out for 20 by 20.
    switch (shape)
    {
        // At 20 by 20 the line runs from (7, 12) up to (7, 7) and across to (12, 7).
        case cornerTopLeft:
            path.startNewSubPath (7.0f, h - 8.0f);
            path.lineTo (7.0f, 7.0f);
            path.lineTo (w - 8.0f, 7.0f);
            break;
        case cornerBottomRight:
            path.startNewSubPath (8.0f, h - 7.0f);
            path.lineTo (w - 7.0f, h - 7.0f);
            path.lineTo (w - 7.0f, 8.0f);
            break;
        // The tip is at (8, 10), halfway down a button 20 high.
        case chevronLeft:
            path.startNewSubPath (12.0f, 6.0f);
            path.lineTo (8.0f, 10.0f);
            path.lineTo (12.0f, 14.0f);
            break;
        case chevronRight:
            path.startNewSubPath (8.0f, 6.0f);
            path.lineTo (12.0f, 10.0f);
            path.lineTo (8.0f, 14.0f);
            break;
        // The second sub-path lifts the pen, so the two bars cross at (8, 10) with no line joining
        // them.
        case plus:
            path.startNewSubPath (8.0f, 6.0f);
            path.lineTo (8.0f, 14.0f);
            path.startNewSubPath (4.0f, 10.0f);
            path.lineTo (12.0f, 10.0f);
            break;
        case roundedRectangle:
        default:
            path.addRoundedRectangle (5.0f, 6.0f, 10.0f, 8.0f, 1.5f);
            break;
    }

    g.strokePath (path, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace kelmarund
