#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** The bracket that joins the Time and Depth knobs; dim while the modulation depth sits at its
    centre (no modulation). */
class Kelmarund_Connector : public juce::Component, public Kelmarund_ParameterListener
{
public:
    Kelmarund_Connector (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID);
    ~Kelmarund_Connector() override;

    void paint (juce::Graphics& g) override;
    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Kelmarund_ParameterAttachment parameterAttachment;
    float normalisedValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Connector)
};
} // namespace kelmarund
