#pragma once

#include "DragControl.h"

namespace kelmarund
{
/** Sets a musical ratio of two whole-number parameters: a ring with a division bar, the numerator's
    text above it and the denominator's below. A press in the upper half drags the numerator, in the
    lower half the denominator; a double-click or Alt-click resets both. */
class Kelmarund_RatioKnob : public Kelmarund_DragControl
{
public:
    Kelmarund_RatioKnob (juce::AudioProcessorValueTreeState& parameters, juce::String numeratorID, juce::String denominatorID);
    ~Kelmarund_RatioKnob() override;

    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

    /** Position change per pixel of vertical travel, whatever modifier is held. */
    static constexpr float kDragStep = 0.002f;

private:
    void pressed (const juce::MouseEvent& event, bool isReset) override;
    void dragged (float delta, const juce::ModifierKeys& mods) override;
    void released() override;

    enum Part
    {
        none = 0,
        numerator = 1,
        denominator = 2
    };

    Kelmarund_ParameterAttachment numeratorAttachment;
    Kelmarund_ParameterAttachment denominatorAttachment;
    juce::String numeratorText { "0" };
    juce::String denominatorText { "0" };
    float numeratorValue = 0.0f;
    float denominatorValue = 0.0f;
    int activePart = none;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_RatioKnob)
};
} // namespace kelmarund
