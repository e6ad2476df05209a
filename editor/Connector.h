#pragma once

#include "SettingPicture.h"

namespace kelmarund
{
/** The bracket that joins the Time and Depth knobs; dim while the modulation depth sits at its
    centre (no modulation). */
class Kelmarund_Connector : public Kelmarund_SettingPicture
{
public:
    Kelmarund_Connector (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Connector)
};
} // namespace kelmarund
