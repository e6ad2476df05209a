#pragma once

#include "SettingPicture.h"

namespace kelmarund
{
/** Shows the Buffer choice as a square grid of cells: 2 by 2 for the smallest, 7 by 7 for the
    largest. */
class Kelmarund_Buffer : public Kelmarund_SettingPicture
{
public:
    Kelmarund_Buffer (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Buffer)
};
} // namespace kelmarund
