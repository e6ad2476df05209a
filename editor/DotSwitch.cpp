#include "DotSwitch.h"

#include "Colours.h"

namespace kelmarund
{
Kelmarund_DotSwitch::Kelmarund_DotSwitch (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID)
    : parameterAttachment (parameters, parameterID)
{
    setColour (switchColourId, Colours::white);
    parameterAttachment.setListener (this);
}

Kelmarund_DotSwitch::~Kelmarund_DotSwitch() = default;

void Kelmarund_DotSwitch::mouseDown (const juce::MouseEvent&)
{
    // Every press flips, whatever its click count: the state changes when the parameter reports back.
    parameterAttachment.beginGesture();
    parameterAttachment.setNormalisedValue (isOn ? 0.0f : 1.0f);
}

void Kelmarund_DotSwitch::mouseUp (const juce::MouseEvent&)
{
    parameterAttachment.endGesture();
}

void Kelmarund_DotSwitch::parameterChanged (juce::RangedAudioParameter*, float value)
{
    isOn = value != 0.0f;
    repaint();
}

void Kelmarund_DotSwitch::paint (juce::Graphics& g)
{
    // Only the width counts, so a taller switch draws the same circle.
    const auto side = (float) getWidth() - 11.0f;
    const juce::Rectangle<float> square (5.5f, 5.5f, side, side);

    g.setColour (findColour (switchColourId));
    g.drawEllipse (square, 2.0f);

    if (isOn)
        g.fillEllipse (square);
}
} // namespace kelmarund
