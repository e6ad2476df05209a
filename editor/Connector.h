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
};
} // namespace kelmarund
