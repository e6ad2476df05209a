#include "Canvas.h"

#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace kelmarund
{
namespace
{
    // Changed columns with fewer unchanged ones between them than this share one repaint.
    constexpr int kColumnsApart = 16;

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
    // Anti-aliasing reaches one device pixel around a dot.
    const auto margin = matrix.deviceScale() > 0.0f ? 1.0f / matrix.deviceScale() : 1.0f;
    juce::Rectangle<float> run;
    int unchangedColumns = 0;

    // Changed columns close together are repainted as one area, which keeps the areas few; the
    // newest points of a fading tail, at the right edge for the left history and at the left
    // edge for the right one, stay apart.
    for (int column = 0; column < kColumns; ++column)
    {
        juce::Rectangle<float> changed;

        for (int row = 0; row < kRows; ++row)
            if (alphaOf (levelAt (leftLevels, rightLevels, column, row)) != alphaOf (levelAt (left, right, column, row)))
                changed = changed.isEmpty() ? DotMatrix::dotArea (w, h, column, row) : changed.getUnion (DotMatrix::dotArea (w, h, column, row));

        if (! changed.isEmpty())
        {
            run = run.isEmpty() ? changed : run.getUnion (changed);
            unchangedColumns = 0;
        }
        else if (! run.isEmpty() && ++unchangedColumns == kColumnsApart)
        {
            repaint (run.expanded (margin).getSmallestIntegerContainer());
            run = {};
        }
    }

    if (! run.isEmpty())
        repaint (run.expanded (margin).getSmallestIntegerContainer());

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
