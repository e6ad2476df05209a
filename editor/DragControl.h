#pragma once

#include "ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** The press, vertical drag and reset handling that the knob and the ratio knob share. A press
    with more than one click, or with Alt held, is a reset press: the rest of it moves nothing.
    Derived controls say what a press, a drag and a release do to their parameters. */
class Kelmarund_DragControl : public juce::Component, public Kelmarund_ParameterListener
{
public:
    void mouseDown (const juce::MouseEvent& event) final;
    void mouseDrag (const juce::MouseEvent& event) final;
    void mouseUp (const juce::MouseEvent& event) final;

protected:
    Kelmarund_DragControl() = default;

    /** A new press; isReset tells a reset press from an ordinary one. */
    virtual void pressed (const juce::MouseEvent& event, bool isReset) = 0;

    /** The mouse moved delta pixels upwards (negative: downwards) since the last event of an
        ordinary press. */
    virtual void dragged (float delta, const juce::ModifierKeys& mods) = 0;

    /** The press that began with pressed() ended. */
    virtual void released() = 0;

    /** Moves a shown position by change within 0..1, repaints, and sends it to the parameter. */
    void moveBy (float& position, Kelmarund_ParameterAttachment& attachment, float change);

    /** The smaller of value and 1, then the larger of that and 0. */
    static float limitToUnit (float value) noexcept;

private:
    float lastDragY = 0.0f;
    float resetting = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (Kelmarund_DragControl)
};
} // namespace kelmarund
