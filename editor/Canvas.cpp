#include "Canvas.h"

#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace kelmarund
{
namespace
{
    /** The opacity byte a dot of this level gets: √level × 0.92 + 0.08, as JUCE turns an opacity
        into a colour's alpha (limited to 0..1). */
    std::uint8_t alphaOf (float level) noexcept
    {
        const auto opacity = std::sqrt (level) * 0.92f + 0.08f;
        return opacity <= 0.0f ? 0 : (opacity >= 1.0f ? 255 : (std::uint8_t) juce::roundToInt (opacity * 255.0f));
    }

    /** The right history runs back to front, so the two channels meet at opposite edges. */
    float levelAt (const float* left, const float* right, int column, int row) noexcept
    {
        return (row % 2 == 0) ? left[column] : right[DotMatrix::kColumns - 1 - column];
    }
} // namespace

Kelmarund_Canvas::Kelmarund_Canvas()
{
    setColour (displayColourId, Colours::grey);
}

Kelmarund_Canvas::~Kelmarund_Canvas() = default;

void Kelmarund_Canvas::colourChanged()
{
    repaint();
}

void Kelmarund_Canvas::setLevels (const float* left, const float* right)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    juce::Rectangle<float> run;

    // Neighbouring changed columns are repainted as one area, others apart: the newest point of
    // the left history is at the right edge, that of the right history at the left edge.
    for (int column = 0; column <= kColumns; ++column)
    {
        juce::Rectangle<float> changed;

        for (int row = 0; column < kColumns && row < kRows; ++row)
            if (alphaOf (levelAt (leftLevels, rightLevels, column, row)) != alphaOf (levelAt (left, right, column, row)))
                changed = changed.getUnion (DotMatrix::dotArea (w, h, column, row));

        if (! changed.isEmpty())
        {
            run = run.isEmpty() ? changed : run.getUnion (changed);
        }
        else if (! run.isEmpty())
        {
            // Anti-aliasing reaches into the pixel around a dot.
            repaint (run.expanded (1.0f).getSmallestIntegerContainer());
            run = {};
        }
    }

    std::copy (left, left + kHistorySize, leftLevels);
    std::copy (right, right + kHistorySize, rightLevels);
}

juce::Point<float> Kelmarund_Canvas::deviceOrigin (float deviceScale) const
{
    // The context hides its transform, so follow the components up to the one it starts from,
    // a window or the root of a snapshot, whose origin is a whole device pixel.
    auto* top = getTopLevelComponent();
    const auto origin = top->getLocalPoint (this, juce::Point<float>());
    const auto unit = top->getLocalPoint (this, juce::Point<float> (1.0f, 0.0f));
    const auto scaleToTop = origin.getDistanceFrom (unit);

    return scaleToTop > 0.0f ? origin * (deviceScale / scaleToTop) : origin;
}

void Kelmarund_Canvas::paint (juce::Graphics& g)
{
    const auto deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    matrix.place (getWidth(), getHeight(), deviceScale, deviceOrigin (deviceScale));

    DotMatrix::Alphas alphas;

    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            alphas[(size_t) (column * kRows + row)] = alphaOf (levelAt (leftLevels, rightLevels, column, row));

    matrix.update (alphas, findColour (displayColourId));
    matrix.draw (g);
}
} // namespace kelmarund
