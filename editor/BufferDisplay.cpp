/*
 * Fills the component with a square grid of choiceIndex + 2 equal cells a side.
 */
#include "BufferDisplay.h"

#include "Colours.h"

namespace kelmarund
{
void Kelmarund_Buffer::paint (juce::Graphics& g)
{
    g.setColour (findColour (displayColourId));

    const auto n = choiceIndex + 2;
    if (n <= 0)
        return;

    const auto cellWidth = (float) getWidth() / (float) n;
    const auto cellHeight = (float) getHeight() / (float) n;

    // Insetting each cell by 1 leaves gaps of 2 between neighbours.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            g.fillRect (juce::Rectangle<float> ((float) i * cellWidth + 1.0f, (float) k * cellHeight + 1.0f, cellWidth - 2.0f, cellHeight - 2.0f));
}
} // namespace kelmarund
