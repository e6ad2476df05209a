/*
 * Strokes a bracket, open on the right, in one of two colours picked from the normalised parameter
 * value at each paint.
 */
#include "Connector.h"

#include "Colours.h"

namespace kelmarund
{
Kelmarund_Connector::Kelmarund_Connector (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID)
    : Kelmarund_SettingPicture (parameters, parameterID, Shows::position)
{
    setColour (displayDimColourId, Colours::grey);
}

void Kelmarund_Connector::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Only the exact centre counts as no modulation; any depth at all lights the bracket.
    g.setColour (findColour (normalisedValue == 0.5f ? displayDimColourId : displayColourId));

    // One open path from top right round to bottom right, so both corners can be rounded; the
    // inset of 2 keeps the stroke, 0.5 to either side, within the bounds.
    juce::Path bracket;
    bracket.startNewSubPath (w - 2.0f, 2.0f);
    bracket.lineTo (2.0f, 2.0f);
    bracket.lineTo (2.0f, h - 2.0f);
    bracket.lineTo (w - 2.0f, h - 2.0f);

    g.strokePath (bracket.createPathWithRoundedCorners (2.0f),
        juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace kelmarund
