#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** Shows the Low Pass choice as a response line whose fall gets steeper with each choice. */
class Kelmarund_Filter : public juce::Component, public Kelmarund_ParameterListener
{
public:
    Kelmarund_Filter (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID);
    ~Kelmarund_Filter() override;

    void paint (juce::Graphics& g) override;
    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Kelmarund_ParameterAttachment parameterAttachment;
    int choiceIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Filter)
};
} // namespace kelmarund
