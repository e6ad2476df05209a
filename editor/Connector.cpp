#include "Connector.h"

#include "Colours.h"

#include <algorithm>

namespace kelmarund
{
Kelmarund_Connector::Kelmarund_Connector (juce::AudioProcessorValueTreeState& parameters, juce::String parameterID)
    : parameterAttachment (parameters, parameterID)
{
    setColour (displayColourId, Colours::grey);
    setColour (displayDimColourId, Colours::grey);
    parameterAttachment.setListener (this);
}

Kelmarund_Connector::~Kelmarund_Connector()
{
    parameterAttachment.setListener (nullptr);
}

void Kelmarund_Connector::parameterChanged (juce::RangedAudioParameter* parameter, float value)
{
    const auto position = parameter->convertTo0to1 (value);

    if (parameter->getParameterID() != parameterAttachment.getParameterID())
        return;

    normalisedValue = std::max (std::min (position, 1.0f), 0.0f);
    repaint();
}

void Kelmarund_Connector::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Only the exact centre counts as no modulation; any depth at all lights the bracket.
    g.setColour (findColour (normalisedValue == 0.5f ? displayDimColourId : displayColourId));

    juce::Path bracket;
    bracket.startNewSubPath (w - 2.0f, 2.0f);
    bracket.lineTo (2.0f, 2.0f);
    bracket.lineTo (2.0f, h - 2.0f);
    bracket.lineTo (w - 2.0f, h - 2.0f);

    g.strokePath (bracket.createPathWithRoundedCorners (2.0f),
        juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace kelmarund
