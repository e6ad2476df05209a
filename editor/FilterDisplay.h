#pragma once

#include "SettingPicture.h"

namespace kelmarund
{
/** Shows the Low Pass choice as a response line whose fall gets steeper with each choice. */
class Kelmarund_Filter : public Kelmarund_SettingPicture
{
public:
    Kelmarund_Filter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Filter)
};
} // namespace kelmarund
