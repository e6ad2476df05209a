/*
 * Turns mouse events into a press, upward deltas and a release for the derived control; a flag set
 * by a reset press mutes drags until the button comes up.
 */
#include "DragControl.h"

#include <algorithm>

namespace kelmarund
{
void Kelmarund_DragControl::mouseDown (const juce::MouseEvent& event)
{
    lastDragY = event.position.y;
    const auto isReset = event.getNumberOfClicks() > 1 || event.mods.isAltDown();

    if (isReset)
        resetting = 1.0f;

    pressed (event, isReset);
}

void Kelmarund_DragControl::mouseDrag (const juce::MouseEvent& event)
{
    // After a reset press the rest of that press cannot move anything.
    if (resetting != 0.0f)
        return;

    const auto delta = lastDragY - event.position.y;
    lastDragY = event.position.y;
    dragged (delta, event.mods);
}

void Kelmarund_DragControl::mouseUp (const juce::MouseEvent&)
{
    resetting = 0.0f;
    released();
}

void Kelmarund_DragControl::moveBy (float& position, Kelmarund_ParameterAttachment& attachment, float change)
{
    // The limited sum is what is kept, so travel beyond an end is not stored and a reversed drag
    // moves the position at once.
    position = limitToUnit (position + change);
    repaint();
    attachment.setNormalisedValue (position);
}

float Kelmarund_DragControl::limitToUnit (float value) noexcept
{
    return std::max (std::min (value, 1.0f), 0.0f);
}
} // namespace kelmarund
