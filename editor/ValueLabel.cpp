/*
 * Shows a parameter's value as centred white text, rewritten each time the attachment calls back.
 */
#include "ValueLabel.h"

#include "Colours.h"
#include "Fonts.h"

namespace kelmarund
{
Kelmarund_Label::Kelmarund_Label (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID)
    : juce::Label ({}, {})
    , parameterAttachment (parameters, parameterID)
{
    setFont (Fonts::label());
    setColour (juce::Label::textColourId, Colours::white);
    setJustificationType (juce::Justification::centred);

    parameterAttachment.setListener (this);
}

Kelmarund_Label::~Kelmarund_Label() = default;

void Kelmarund_Label::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    // getText expects a normalised value, hence the conversion; 100 caps the text's length, and
    // the label's own listeners are not notified.
    setText (parameter->getText (parameter->convertTo0to1 (value), 100), juce::dontSendNotification);
}
} // namespace kelmarund
