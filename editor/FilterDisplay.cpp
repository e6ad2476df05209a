#include "FilterDisplay.h"

#include "Colours.h"

namespace kelmarund
{
void Kelmarund_Filter::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto s = (float) choiceIndex;

    g.setColour (findColour (displayColourId));

    // Choice 0 falls over 14 pixels across the middle; each further choice narrows the fall by 2.
    juce::Path line;
    line.startNewSubPath (1.0f, 1.0f);
    line.lineTo (w / 2.0f + s - 7.0f, 1.0f);
    line.lineTo (w / 2.0f - s + 7.0f, h - 1.0f);
    line.lineTo (w - 1.0f, h - 1.0f);

    g.strokePath (line.createPathWithRoundedCorners (4.0f),
        juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace kelmarund
