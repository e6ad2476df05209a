/*
 * Paints a grid of 64 columns by 16 rows in the component's own colour, even rows reading the left
 * levels forwards and odd rows the right levels backwards.
 */
#include "ReferenceCanvas.h"

#include "editor/Colours.h"

#include <cmath>

namespace widgettest
{
ReferenceCanvas::ReferenceCanvas()
{
    setColour (kelmarund::displayColourId, kelmarund::Colours::grey);
}

void ReferenceCanvas::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (kelmarund::displayColourId));

    // 0.00390625 is 1/256, so a width of 512 gives a pitch of 8 and cells 5 wide.
    const auto columnPitch = w * 0.00390625f * 4.0f;
    const auto cellWidth = w * 0.00390625f * 2.0f + 1.0f;
    const auto rowPitch = h * 0.0625f;
    const auto cellHeight = h / 16.0f - 3.0f;

    for (int j = 0; j < 64; ++j)
    {
        const auto x = (float) j * columnPitch + 1.0f;

        for (int k = 0; k < 16; ++k)
        {
            const auto y = (float) k * rowPitch;
            const auto level = (k % 2 == 0) ? leftLevels[j] : rightLevels[63 - j];

            // A level of 0 still shows at 0.08, and a level of 1 reaches full opacity.
            g.setOpacity (std::sqrt (level) * 0.92f + 0.08f);

            juce::Path dot;
            dot.addRoundedRectangle (x, y, cellWidth, cellHeight, 4.0f, 4.0f, true, true, true, true);
            g.fillPath (dot);
        }
    }
}
} // namespace widgettest
