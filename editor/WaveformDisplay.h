#pragma once

#include "SettingPicture.h"

namespace kelmarund
{
/** Shows the Quality choice: coarse bars for "Vintage", fine bars for "Modern", a sinc curve for
    "Ideal". */
class Kelmarund_Waveform : public Kelmarund_SettingPicture
{
public:
    Kelmarund_Waveform (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Waveform)
};
} // namespace kelmarund
