#include "RatioKnob.h"

#include "Colours.h"
#include "Fonts.h"

#include <algorithm>

namespace kelmarund
{
namespace
{
    float limitToUnit (float value) noexcept
    {
        return std::max (std::min (value, 1.0f), 0.0f);
    }

    constexpr int kMaximumTextLength = 100;
} // namespace

Kelmarund_RatioKnob::Kelmarund_RatioKnob (juce::AudioProcessorValueTreeState& parameters,
    juce::String numeratorID,
    juce::String denominatorID)
    : numeratorAttachment (parameters, numeratorID)
    , denominatorAttachment (parameters, denominatorID)
{
    setColour (knobColourId, Colours::white);

    numeratorAttachment.setListener (this);
    denominatorAttachment.setListener (this);
}

Kelmarund_RatioKnob::~Kelmarund_RatioKnob() = default;

void Kelmarund_RatioKnob::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    const auto position = parameter->convertTo0to1 (value);
    const auto id = parameter->getParameterID();

    if (id == numeratorAttachment.getParameterID())
    {
        numeratorValue = limitToUnit (position);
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

void Kelmarund_RatioKnob::mouseDown (const juce::MouseEvent& event)
{
    lastDragY = event.position.y;

    if (event.getNumberOfClicks() > 1 || event.mods.isAltDown())
    {
        // Both defaults go to the host as plain value changes, outside any gesture.
        resetting = 1.0f;
        activePart = none;
        numeratorAttachment.resetToDefault();
        denominatorAttachment.resetToDefault();
        return;
    }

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

void Kelmarund_RatioKnob::mouseDrag (const juce::MouseEvent& event)
{
    if (resetting != 0.0f)
        return;

    const auto delta = lastDragY - event.position.y;
    lastDragY = event.position.y;

    if (activePart == numerator)
    {
        numeratorValue = limitToUnit (numeratorValue + kDragStep * delta);
        repaint();
        numeratorAttachment.setNormalisedValue (numeratorValue);
    }
    else if (activePart == denominator)
    {
        denominatorValue = limitToUnit (denominatorValue + kDragStep * delta);
        repaint();
        denominatorAttachment.setNormalisedValue (denominatorValue);
    }
}

void Kelmarund_RatioKnob::mouseUp (const juce::MouseEvent&)
{
    resetting = 0.0f;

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
    g.drawText (numeratorText, juce::Rectangle<float> (0.0f, -12.0f, w, h), juce::Justification::centred, true);
    g.drawText (denominatorText, juce::Rectangle<float> (0.0f, 10.0f, w, h), juce::Justification::centred, true);
}
} // namespace kelmarund
