#pragma once

#include "core/DisplayHistory.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace kelmarund
{
/** The pixels of the canvas's 64 by 16 rounded dots, kept at the resolution they reach the screen.

    How much of each device pixel a dot covers is worked out once per size, device scale and
    sub-pixel position, with the same edge table a path fill of the dot builds; after that a dot
    whose opacity changes costs a rewrite of its few pixels, and drawing the matrix is one copy of
    an image onto whole device pixels. The result is what filling one path per dot gives. */
class DotMatrix
{
public:
    static constexpr int kColumns = kHistoryPoints;
    static constexpr int kRows = 16;
    static constexpr int kDots = kColumns * kRows;

    /** One opacity byte per dot, column by column (index column × kRows + row). */
    using Alphas = std::array<std::uint8_t, kDots>;

    /** The logical rectangle of a dot in a matrix of the given size. */
    static juce::Rectangle<float> dotArea (float width, float height, int column, int row) noexcept;

    /** The dot's outline: a rectangle with corners of 4, which JUCE limits to half its sides. */
    static void addDot (juce::Path& path, juce::Rectangle<float> area);

    /** Where the matrix lands: its logical size, the device pixels per logical pixel and the
        device position of its top-left corner. Works the coverage out again, the only step that
        allocates, when the size, the scale or the position within a device pixel changed. */
    void place (int width, int height, float deviceScale, juce::Point<float> deviceOrigin);

    /** Gives every dot the colour with its own opacity byte, rewriting the pixels of the dots that
        changed since the last call. */
    void update (const Alphas& alphas, juce::Colour colour);

    /** Draws the matrix into a context whose transform maps onto the device as given to place(). */
    void draw (juce::Graphics& g) const;

    /** The device scale given to place() last, 0 before. */
    float deviceScale() const noexcept { return scale; }

private:
    void buildCoverage();
    void writeDot (const juce::Image::BitmapData& pixels, int dot, juce::PixelARGB colour) const noexcept;

    int logicalWidth = 0;
    int logicalHeight = 0;
    float scale = 0.0f;
    juce::Point<float> phase;

    /** The pixels the dots touch, and where its top-left corner lies, in device pixels, from the
        matrix's origin. */
    juce::Image frame;
    juce::Point<float> frameOffset;
    /** The frame's band of each row of dots, drawn one by one so the gaps between rows cost
        nothing; empty when the bands would overlap. */
    std::array<juce::Image, kRows> rowBands;
    std::array<juce::Point<int>, kRows> rowBandPositions;
    bool drawByRows = false;

    /** Per dot, the frame pixels around it and, row by row, the factor (0 to 256) that JUCE's fill
        applies to the colour at each of them. */
    std::array<juce::Rectangle<int>, kDots> dotPixels;
    std::array<std::uint32_t, kDots> firstFactor {};
    std::vector<std::uint16_t> factors;

    Alphas shownAlphas {};
    juce::Colour shownColour;
    bool pixelsValid = false;
};
} // namespace kelmarund
