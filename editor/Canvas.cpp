#include "Canvas.h"

#include "Colours.h"

#include <cmath>

namespace kelmarund
{
Kelmarund_Canvas::Kelmarund_Canvas()
{
    setColour (displayColourId, Colours::grey);
}

Kelmarund_Canvas::~Kelmarund_Canvas() = default;

void Kelmarund_Canvas::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (displayColourId));

    const auto columnPitch = w * 0.00390625f * 4.0f;
    const auto cellWidth = w * 0.00390625f * 2.0f + 1.0f;
    const auto rowPitch = h * 0.0625f;
    const auto cellHeight = h / 16.0f - 3.0f;

    for (int j = 0; j < kColumns; ++j)
    {
        const auto x = (float) j * columnPitch + 1.0f;

        for (int k = 0; k < kRows; ++k)
        {
            const auto y = (float) k * rowPitch;
            // The right history runs back to front, so the two channels meet at opposite edges.
            const auto level = (k % 2 == 0) ? leftLevels[j] : rightLevels[kColumns - 1 - j];

            g.setOpacity (std::sqrt (level) * 0.92f + 0.08f);

            juce::Path dot;
            dot.addRoundedRectangle (x, y, cellWidth, cellHeight, 4.0f, 4.0f, true, true, true, true);
            g.fillPath (dot);
        }
    }
}
} // namespace kelmarund
