#include "SettingPicture.h"

#include "Colours.h"

#include <algorithm>

namespace kelmarund
{
Kelmarund_SettingPicture::Kelmarund_SettingPicture (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID)
    : Kelmarund_SettingPicture (parameters, parameterID, Shows::choice)
{
}

Kelmarund_SettingPicture::Kelmarund_SettingPicture (juce::AudioProcessorValueTreeState& parameters,
    const juce::String& parameterID,
    Shows whatItShows)
    : shows (whatItShows)
    , parameterAttachment (parameters, parameterID)
{
    setColour (displayColourId, Colours::grey);

    // Last, so the current value arrives once the picture is built.
    parameterAttachment.setListener (this);
}

Kelmarund_SettingPicture::~Kelmarund_SettingPicture()
{
    // No value may arrive while the picture is being taken apart.
    parameterAttachment.setListener (nullptr);
}

void Kelmarund_SettingPicture::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    if (shows == Shows::choice)
    {
        choiceIndex = (int) value;
        repaint();
        return;
    }

    const auto position = parameter->convertTo0to1 (value);

    if (parameter->getParameterID() != parameterAttachment.getParameterID())
        return;

    normalisedValue = std::max (std::min (position, 1.0f), 0.0f);
    repaint();
}
} // namespace kelmarund
