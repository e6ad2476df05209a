#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** The read-only text under a control that shows its parameter's current value text. */
class Kelmarund_Label : public juce::Label, public Kelmarund_ParameterListener
{
public:
    Kelmarund_Label (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID);
    ~Kelmarund_Label() override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Kelmarund_ParameterAttachment parameterAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Label)
};
} // namespace kelmarund
