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
    rowBands.fill ({});
    drawByRows = false;
    factors.clear();
    dotPixels.fill ({});

    if (logicalWidth <= 0 || logicalHeight <= 0 || ! (scale > 0.0f))
        return;

    // Device pixels from the whole pixel the matrix starts in, where the same transform a fill
    // through the editor's scale applies, less the whole device pixels, puts the dots.
    const juce::Rectangle<int> deviceArea (0, 0, (int) std::ceil (phase.x + (float) logicalWidth * scale) + 1, (int) std::ceil (phase.y + (float) logicalHeight * scale) + 1);
    const auto toDevice = juce::AffineTransform::scale (scale).translated (phase);
    std::vector<std::uint16_t> coverage ((size_t) deviceArea.getWidth() * (size_t) deviceArea.getHeight(), 0);
    CoverageRecorder recorder { coverage.data(), deviceArea.getWidth() };
    const auto factorAt = [&] (int x, int y)
    { return coverage[(size_t) y * (size_t) deviceArea.getWidth() + (size_t) x]; };

    std::array<juce::Rectangle<int>, kRows> bands;

    for (int column = 0; column < kColumns; ++column)
    {
        for (int row = 0; row < kRows; ++row)
        {
            juce::Path path;
            addDot (path, dotArea ((float) logicalWidth, (float) logicalHeight, column, row));
            const auto limits = path.getBoundsTransformed (toDevice).getSmallestIntegerContainer().expanded (1).getIntersection (deviceArea);

            if (limits.isEmpty())
                continue;

            juce::EdgeTable (limits, path, toDevice).iterate (recorder);

            // Only the pixels the dot touches.
            juce::Rectangle<int> touched;

            for (int y = limits.getY(); y < limits.getBottom(); ++y)
                for (int x = limits.getX(); x < limits.getRight(); ++x)
                    if (factorAt (x, y) > 0)
                        touched = touched.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : touched.getUnion ({ x, y, 1, 1 });

            dotPixels[(size_t) (column * kRows + row)] = touched;
            bands[(size_t) row] = bands[(size_t) row].isEmpty() ? touched : bands[(size_t) row].getUnion (touched);
        }
    }

    juce::Rectangle<int> used;

    for (const auto& band : bands)
        used = used.isEmpty() ? band : (band.isEmpty() ? used : used.getUnion (band));

    if (used.isEmpty())
        return;

    // The picture holds only the pixels the dots touch, so it lies inside any area repainted for
    // them and is copied without further clipping.
    frame = juce::Image (juce::Image::ARGB, used.getWidth(), used.getHeight(), true, juce::SoftwareImageType());
    frameOffset = used.getPosition().toFloat() - phase;

    for (int dot = 0; dot < kDots; ++dot)
    {
        const auto area = dotPixels[(size_t) dot];
        firstFactor[(size_t) dot] = (std::uint32_t) factors.size();

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                factors.push_back (factorAt (x, y));

        dotPixels[(size_t) dot] = area - used.getPosition();
    }

    bool overlapping = false;

    for (int row = 1; row < kRows; ++row)
        overlapping = overlapping || bands[(size_t) row - 1].intersects (bands[(size_t) row]);

    drawByRows = ! overlapping;

    for (int row = 0; row < kRows && drawByRows; ++row)
    {
        const auto band = bands[(size_t) row] - used.getPosition();
        rowBands[(size_t) row] = band.isEmpty() ? juce::Image() : frame.getClippedImage (band);
        rowBandPositions[(size_t) row] = band.getPosition();
    }
}

void DotMatrix::writeDot (const juce::Image::BitmapData& pixels, int dot, juce::PixelARGB colour) const noexcept
{
    const auto& area = dotPixels[(size_t) dot];
    const auto* factor = factors.data() + firstFactor[(size_t) dot];
    // PixelARGB::multiplyAlpha's arithmetic, which scales by the factor as the fill's blend does,
    // written out on the packed pixel so the loop stays plain integer work.
    const auto argb = colour.getNativeARGB();
    const auto even = argb & 0x00ff00ffu;
    const auto odd = (argb >> 8) & 0x00ff00ffu;

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* pixel = reinterpret_cast<std::uint32_t*> (pixels.getPixelPointer (area.getX(), y));

        for (int x = 0; x < area.getWidth(); ++x)
        {
            const std::uint32_t f = factor[x];
            pixel[x] = ((odd * f) & 0xff00ff00u) | (((even * f) >> 8) & 0x00ff00ffu);
        }

        factor += area.getWidth();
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

    if (! drawByRows)
    {
        g.drawImageTransformed (frame, juce::AffineTransform::translation (frameOffset).scaled (1.0f / scale));
        return;
    }

    for (int row = 0; row < kRows; ++row)
        if (rowBands[(size_t) row].isValid())
            g.drawImageTransformed (rowBands[(size_t) row], juce::AffineTransform::translation (frameOffset + rowBandPositions[(size_t) row].toFloat()).scaled (1.0f / scale));
}
} // namespace kelmarund
