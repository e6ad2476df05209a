#pragma once

#include "DragControl.h"

namespace kelmarund
{
/** The rotary control for one parameter: a disc with a pointer dot and end marks, or a bare ring
    around a setting picture. Vertical drags move it; a double-click or Alt-click resets it. */
class Kelmarund_Knob : public Kelmarund_DragControl
{
public:
    Kelmarund_Knob (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID);
    ~Kelmarund_Knob() override;

    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

    /** Draws a mark at the top centre, for bipolar parameters. */
    bool showCentreMark = false;
    /** Draws only the outline ring and drags four times faster. */
    bool ringOnly = false;
    /** Draws the pointer only at the parameter's steps. */
    bool stepped = false;

    /** Drag steps per pixel of vertical travel. */
    static constexpr float kDragStep = 0.0025f;
    static constexpr float kRingOnlyDragStep = 0.01f;
    static constexpr float kFineDragStep = 0.000125f;
    /** Pointer travel from 0 to 1, in radians. */
    static constexpr float kSweep = 4.7f;

private:
    void pressed (const juce::MouseEvent& event, bool isReset) override;
    void dragged (float delta, const juce::ModifierKeys& mods) override;
    void released() override;

    Kelmarund_ParameterAttachment parameterAttachment;
    float normalisedValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Knob)
};
} // namespace kelmarund
