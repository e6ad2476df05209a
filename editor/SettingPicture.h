#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** Base of the small pictures that follow one parameter and ignore the mouse: it owns the
    attachment, keeps the shown value and repaints on every change, so a picture only paints. */
class Kelmarund_SettingPicture : public juce::Component, public Kelmarund_ParameterListener
{
public:
    /** A picture of a choice: shows the value truncated to a whole number, in choiceIndex. */
    Kelmarund_SettingPicture (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);
    ~Kelmarund_SettingPicture() override;

    void paint (juce::Graphics& g) override = 0;
    void parameterChanged (juce::RangedAudioParameter* parameter, float value) final;

protected:
    enum class Shows
    {
        choice,
        position // the normalised position of its own parameter only, in normalisedValue
    };

    Kelmarund_SettingPicture (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID, Shows shows);

    int choiceIndex = 0;
    float normalisedValue = 0.0f;

private:
    const Shows shows;
    Kelmarund_ParameterAttachment parameterAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_SettingPicture)
};
} // namespace kelmarund
