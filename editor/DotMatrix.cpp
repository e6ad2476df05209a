#include "DotMatrix.h"

#include <algorithm>
#include <cmath>

namespace kelmarund
{
namespace
{
    constexpr float kCornerSize = 4.0f;
    // Changes of scale or position smaller than this leave the dots' coverage as it is.
    constexpr float kPlacementTolerance = 1.0e-4f;

    /** Records, per pixel, the factor JUCE's solid-colour fill multiplies the colour by when it
        walks the same edge table: the level for a single pixel, the level plus one for a run of
        pixels, 256 for full coverage. */
    struct CoverageRecorder
    {
        std::uint16_t* plane;
        int stride;
        std::uint16_t* line = nullptr;

        void setEdgeTableYPos (int y) noexcept { line = plane + (size_t) y * (size_t) stride; }
        void handleEdgeTablePixel (int x, int level) noexcept { line[x] = (std::uint16_t) level; }
        void handleEdgeTablePixelFull (int x) noexcept { line[x] = 256; }
        void handleEdgeTableLine (int x, int width, int level) noexcept { std::fill (line + x, line + x + width, (std::uint16_t) (level + 1)); }
        void handleEdgeTableLineFull (int x, int width) noexcept { std::fill (line + x, line + x + width, (std::uint16_t) 256); }
    };
} // namespace

juce::Rectangle<float> DotMatrix::dotArea (float width, float height, int column, int row) noexcept
{
    const auto columnPitch = width * 0.00390625f * 4.0f;
    const auto cellWidth = width * 0.00390625f * 2.0f + 1.0f;
    const auto rowPitch = height * 0.0625f;
    const auto cellHeight = height / 16.0f - 3.0f;

    return { (float) column * columnPitch + 1.0f, (float) row * rowPitch, cellWidth, cellHeight };
}

void DotMatrix::addDot (juce::Path& path, juce::Rectangle<float> area)
{
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), kCornerSize, kCornerSize, true, true, true, true);
}

void DotMatrix::place (int width, int height, float deviceScale, juce::Point<float> deviceOrigin)
{
    const juce::Point<float> newPhase (deviceOrigin.x - std::floor (deviceOrigin.x), deviceOrigin.y - std::floor (deviceOrigin.y));

    if (width == logicalWidth && height == logicalHeight && std::abs (deviceScale - scale) < kPlacementTolerance && std::abs (newPhase.x - phase.x) < kPlacementTolerance && std::abs (newPhase.y - phase.y) < kPlacementTolerance)
        return;

    logicalWidth = width;
    logicalHeight = height;
    scale = deviceScale;
    phase = newPhase;
    buildCoverage();
}

void DotMatrix::buildCoverage()
{
    pixelsValid = false;
    frame = {};
    coverage.clear();

    if (logicalWidth <= 0 || logicalHeight <= 0 || ! (scale > 0.0f))
        return;

    const juce::Rectangle<int> deviceArea (0, 0, (int) std::ceil (phase.x + (float) logicalWidth * scale) + 1, (int) std::ceil (phase.y + (float) logicalHeight * scale) + 1);
    frame = juce::Image (juce::Image::ARGB, deviceArea.getWidth(), deviceArea.getHeight(), true, juce::SoftwareImageType());
    coverage.assign ((size_t) deviceArea.getWidth() * (size_t) deviceArea.getHeight(), 0);

    // The same transform a fill through the editor's scale applies, less the whole device pixels.
    const auto toFrame = juce::AffineTransform::scale (scale).translated (phase);
    CoverageRecorder recorder { coverage.data(), deviceArea.getWidth() };

    for (int column = 0; column < kColumns; ++column)
    {
        for (int row = 0; row < kRows; ++row)
        {
            const auto dot = column * kRows + row;
            juce::Path path;
            addDot (path, dotArea ((float) logicalWidth, (float) logicalHeight, column, row));

            const auto limits = path.getBoundsTransformed (toFrame).getSmallestIntegerContainer().expanded (1).getIntersection (deviceArea);
            dotPixels[(size_t) dot] = limits;

            if (! limits.isEmpty())
                juce::EdgeTable (limits, path, toFrame).iterate (recorder);
        }
    }
}

void DotMatrix::writeDot (const juce::Image::BitmapData& pixels, int dot, juce::PixelARGB colour) const
{
    const auto& area = dotPixels[(size_t) dot];
    const auto stride = (size_t) frame.getWidth();

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* pixel = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (area.getX(), y));
        const auto* factor = coverage.data() + (size_t) y * stride + (size_t) area.getX();

        for (int x = area.getX(); x < area.getRight(); ++x, ++pixel, ++factor)
        {
            // multiplyAlpha (n) scales by n + 1: the same arithmetic as the fill's blend.
            auto value = colour;
            value.multiplyAlpha ((int) *factor - 1);
            pixel->set (value);
        }
    }
}

void DotMatrix::update (const Alphas& alphas, juce::Colour colour)
{
    if (! frame.isValid())
        return;

    const auto all = ! pixelsValid || colour != shownColour;
    const juce::Image::BitmapData pixels (frame, juce::Image::BitmapData::readWrite);

    for (int dot = 0; dot < kDots; ++dot)
    {
        const auto alpha = alphas[(size_t) dot];

        if (all || alpha != shownAlphas[(size_t) dot])
            writeDot (pixels, dot, colour.withAlpha (alpha).getPixelARGB());
    }

    shownAlphas = alphas;
    shownColour = colour;
    pixelsValid = true;
}

void DotMatrix::draw (juce::Graphics& g) const
{
    if (! frame.isValid())
        return;

    // The frame's pixels sit on whole device pixels, so it is copied without resampling.
    g.setColour (juce::Colours::black);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (frame, juce::AffineTransform::translation (-phase.x, -phase.y).scaled (1.0f / scale));
}
} // namespace kelmarund
