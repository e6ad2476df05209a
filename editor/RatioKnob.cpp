/*
 * Edits two parameters with one knob and draws their texts as a fraction. A press picks the half
 * and opens a gesture on its attachment; drags and the release then follow activePart. The shown
 * positions and texts are updated in parameterChanged, which serves both attachments.
 */
#include "RatioKnob.h"

#include "Colours.h"
#include "Fonts.h"

namespace kelmarund
{
namespace
{
    constexpr int kMaximumTextLength = 100;
} // namespace

Kelmarund_RatioKnob::Kelmarund_RatioKnob (juce::AudioProcessorValueTreeState& parameters,
    juce::String numeratorID,
    juce::String denominatorID)
    : numeratorAttachment (parameters, numeratorID)
    , denominatorAttachment (parameters, denominatorID)
{
    setColour (knobColourId, Colours::white);

    // A bound attachment calls parameterChanged right here, so texts and positions are filled
    // before the first paint.
    numeratorAttachment.setListener (this);
    denominatorAttachment.setListener (this);
}

Kelmarund_RatioKnob::~Kelmarund_RatioKnob() = default;

void Kelmarund_RatioKnob::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    const auto position = parameter->convertTo0to1 (value);
    const auto id = parameter->getParameterID();

    // The halves are told apart by identifier in two separate tests, so one parameter bound to
    // both would update both.
    if (id == numeratorAttachment.getParameterID())
    {
        numeratorValue = limitToUnit (position);
        // This only marks the knob for a later paint, so the text set after it is still the one
        // drawn.
        repaint();
        numeratorText = parameter->getText (position, kMaximumTextLength);
    }

    if (id == denominatorAttachment.getParameterID())
    {
        denominatorValue = limitToUnit (position);
        repaint();
        denominatorText = parameter->getText (position, kMaximumTextLength);
    }
}

void Kelmarund_RatioKnob::pressed (const juce::MouseEvent& event, bool isReset)
{
    // With no active part, the drags and release that follow do nothing, so no gesture is ended
    // that was never begun.
    if (isReset)
    {
        // Both defaults go to the host as plain value changes, outside any gesture.
        activePart = none;
        numeratorAttachment.resetToDefault();
        denominatorAttachment.resetToDefault();
        return;
    }

    // At a height of 60, y 29 picks the numerator and y 30 already the denominator.
    if (event.position.y < (float) getHeight() / 2.0f)
    {
        activePart = numerator;
        numeratorAttachment.beginGesture();
    }
    else
    {
        activePart = denominator;
        denominatorAttachment.beginGesture();
    }
}

void Kelmarund_RatioKnob::dragged (float delta, const juce::ModifierKeys&)
{
    // A delta of 100 asks for a move of 0.2 of the range.
    if (activePart == numerator)
        moveBy (numeratorValue, numeratorAttachment, kDragStep * delta);
    else if (activePart == denominator)
        moveBy (denominatorValue, denominatorAttachment, kDragStep * delta);
}

void Kelmarund_RatioKnob::released()
{
    if (activePart == numerator)
        numeratorAttachment.endGesture();
    else if (activePart == denominator)
        denominatorAttachment.endGesture();
}

void Kelmarund_RatioKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (knobColourId));
    g.drawEllipse (8.0f, 8.0f, w - 16.0f, h - 16.0f, 2.0f);
    g.fillRoundedRectangle (23.0f, h / 2.0f - 1.0f, w - 46.0f, 2.0f, 1.0f);

    g.setFont (Fonts::time());
    // Both boxes have the full height and are shifted, so the text centres lie 12 above and 10
    // below the middle: at a height of 60, at y 18 and 40, with the bar from 29 to 31.
    g.drawText (numeratorText, juce::Rectangle<float> (0.0f, -12.0f, w, h), juce::Justification::centred, true);
    g.drawText (denominatorText, juce::Rectangle<float> (0.0f, 10.0f, w, h), juce::Justification::centred, true);
}
} // namespace kelmarund
