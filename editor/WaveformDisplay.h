#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** Shows the Quality choice: coarse bars for "Vintage", fine bars for "Modern", a sinc curve for
    "Ideal". */
class Kelmarund_Waveform : public juce::Component, public Kelmarund_ParameterListener
{
public:
    Kelmarund_Waveform (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID);
    ~Kelmarund_Waveform() override;

    void paint (juce::Graphics& g) override;
    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Kelmarund_ParameterAttachment parameterAttachment;
    int choiceIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Waveform)
};
} // namespace kelmarund
