#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** The on/off switch of a bool parameter: a ring when off, a solid dot when on. It flips on the
    press, each press being one gesture with one value. */
class Kelmarund_DotSwitch : public juce::Component, public Kelmarund_ParameterListener
{
public:
    Kelmarund_DotSwitch (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID);
    ~Kelmarund_DotSwitch() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Kelmarund_ParameterAttachment parameterAttachment;
    bool isOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_DotSwitch)
};
} // namespace kelmarund
