/*
 * Shows one parameter as a rotary control and turns drags into new values for it. The press opens
 * a gesture, drags send values inside it and the release closes it; changes reported by the
 * parameter come back through the listener and redraw the pointer.
 */
#include "Knob.h"

#include "Colours.h"

#include <cmath>

namespace kelmarund
{
Kelmarund_Knob::Kelmarund_Knob (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID)
    : parameterAttachment (parameters, parameterID)
{
    setColour (knobPointerColourId, Colours::grey);
    setColour (knobColourId, Colours::white);

    // Last, so the initial value reaches a fully built knob.
    parameterAttachment.setListener (this);
}

Kelmarund_Knob::~Kelmarund_Knob() = default;

void Kelmarund_Knob::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    // The value arrives in the parameter's own range, while drawing and dragging work in 0..1.
    normalisedValue = limitToUnit (parameter->convertTo0to1 (value));
    repaint();
}

void Kelmarund_Knob::pressed (const juce::MouseEvent&, bool isReset)
{
    parameterAttachment.beginGesture();

    // The default belongs to the gesture just begun.
    if (isReset)
        parameterAttachment.resetToDefault();
}

void Kelmarund_Knob::dragged (float delta, const juce::ModifierKeys& mods)
{
    // Shift wins over the ring's faster rate: 100 pixels move 0.0125 with it, otherwise 1.0 on a
    // ring and 0.25 on a disc.
    const auto step = mods.isShiftDown() ? kFineDragStep : (ringOnly ? kRingOnlyDragStep : kDragStep);
    moveBy (normalisedValue, parameterAttachment, step * delta);
}

void Kelmarund_Knob::released()
{
    parameterAttachment.endGesture();
}

void Kelmarund_Knob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    auto v = normalisedValue;

    if (stepped)
    {
        // A parameter with fewer than two steps has nothing to quantise to.
        const auto n = (float) (parameterAttachment.getNumSteps() - 1);
        // With five steps n is 4, so 0.6 is drawn at 0.5; the rounding touches just the local
        // copy.
        if (n >= 1.0f)
            v = std::round (v * n) / n;
    }

    g.setColour (findColour (knobColourId));

    if (ringOnly)
    {
        g.drawEllipse (7.0f, 7.0f, w - 14.0f, h - 14.0f, 2.0f);
        return;
    }

    g.fillEllipse (7.0f, 7.0f, w - 14.0f, h - 14.0f);
    g.fillRoundedRectangle (9.0f, h - 13.0f, 2.0f, 2.0f, 1.0f);
    g.fillRoundedRectangle (w - 11.0f, h - 13.0f, 2.0f, 2.0f, 1.0f);

    if (showCentreMark)
        g.fillRoundedRectangle (w / 2.0f - 1.0f, 1.0f, 2.0f, 2.0f, 1.0f);

    g.setColour (findColour (knobPointerColourId));
    // Turns the dot clockwise about the centre from the lower left: v = 0.5 gives 2.35 radians,
    // near the top on a square knob of 66 pixels.
    g.addTransform (juce::AffineTransform::rotation (v * kSweep, w / 2.0f, h / 2.0f));
    g.fillEllipse (16.0f, h - 24.0f, 8.0f, 8.0f);
}
} // namespace kelmarund
