#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** Shows the Buffer choice as a square grid of cells: 2 by 2 for the smallest, 7 by 7 for the
    largest. */
class Kelmarund_Buffer : public juce::Component, public Kelmarund_ParameterListener
{
public:
    Kelmarund_Buffer (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID);
    ~Kelmarund_Buffer() override;

    void paint (juce::Graphics& g) override;
    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Kelmarund_ParameterAttachment parameterAttachment;
    int choiceIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Buffer)
};
} // namespace kelmarund
