/*
 * Renders the editor's small setting pictures into images and holds their pixels against geometry
 * worked out here in the tests. Where a value goes in as automation would, the parameter is set
 * through the processor; elsewhere parameterChanged is called directly, so a raw value reaches the
 * component without passing through the parameter. The component needs its bounds before it is
 * rendered, since the image takes its size from them. The grid test skips partly covered edge
 * pixels, while the connector tests deal in half covered ones and so accept a lower alpha.
 */
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "editor/BufferDisplay.h"
#include "editor/Colours.h"
#include "editor/Connector.h"
#include "editor/FilterDisplay.h"
#include "editor/WaveformDisplay.h"

#include <cmath>

using namespace widgettest;

namespace
{
using SettingPictures = ProcessorTest;

//==============================================================================
// Buffer grid at the panel's 34 by 26: every pixel wholly inside a cell is filled, every pixel
// touching no cell is empty.
struct GridCase
{
    int choice;
    // Cells along each side; in the cases below it is the choice plus 2.
    int cells;
};

// GoogleTest finds this by argument-dependent lookup when it prints a case.
void PrintTo (const GridCase& c, std::ostream* os)
{
    *os << "choice " << c.choice;
}

using BufferGrid = testkit::CaseTest<GridCase, ProcessorTest>;

TEST_P (BufferGrid, FillsAnNByNGridOfCells)
{
    const auto& c = GetParam();
    setValue (kelmarund::kParameter_Buffer, (float) c.choice);
    kelmarund::Kelmarund_Buffer buffer (tree, kelmarund::kParameter_Buffer);
    buffer.setBounds (0, 0, 34, 26);
    const auto image = render (buffer, "choice" + juce::String (c.choice));

    // Each cell is inset by 1 within its pitch. With 2 cells the pitch is 17 by 13, which leaves
    // cells of 15 by 11 starting at x 1 and 18.
    const auto cw = 34.0f / (float) c.cells;
    const auto ch = 26.0f / (float) c.cells;
    int inside = 0, outside = 0;

    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 34; ++x)
        {
            // A pixel that is touched but not covered gets no check, because antialiasing decides
            // its alpha. With 5 cells the pitch is 6.8 and the first cell spans x 1 to 5.8, so
            // column 5 is skipped there.
            bool covered = false, touched = false;

            for (int i = 0; i < c.cells; ++i)
                for (int k = 0; k < c.cells; ++k)
                {
                    const juce::Rectangle<float> cell ((float) i * cw + 1.0f, (float) k * ch + 1.0f, cw - 2.0f, ch - 2.0f);
                    const juce::Rectangle<float> pixel ((float) x, (float) y, 1.0f, 1.0f);
                    covered = covered || cell.contains (pixel);
                    // Rectangles that only share an edge have an empty intersection, so a pixel
                    // right beside a cell still counts as untouched.
                    touched = touched || ! cell.getIntersection (pixel).isEmpty();
                }

            if (covered)
            {
                ++inside;
                ASSERT_TRUE (hasColour (image, x, y, kelmarund::Colours::grey)) << x << ", " << y;
            }
            else if (! touched)
            {
                ++outside;
                ASSERT_EQ (alphaAt (image, x, y), 0) << x << ", " << y;
            }
        }

    // Without these two counts the test could pass with no pixel checked at all.
    EXPECT_GT (inside, 0);
    EXPECT_GT (outside, 0);
}

INSTANTIATE_TEST_SUITE_P (Choices, BufferGrid, ::testing::Values (GridCase { 0, 2 }, GridCase { 3, 5 }, GridCase { 5, 7 }), testkit::ByDescription());

TEST_F (SettingPictures, BufferChoiceZeroIsFourRectanglesOfFifteenByEleven)
{
    setValue (kelmarund::kParameter_Buffer, 0.0f);
    kelmarund::Kelmarund_Buffer buffer (tree, kelmarund::kParameter_Buffer);
    buffer.setBounds (0, 0, 34, 26);
    const auto image = render (buffer, "choice0");

    // Cells at (1, 1), (18, 1), (1, 14) and (18, 14), 15 by 11.
    expectPixels (image, { { 1, 1, true }, { 15, 11, true }, { 18, 1, true }, { 32, 11, true }, { 1, 14, true }, { 32, 24, true }, { 0, 0, false }, { 16, 5, false }, { 17, 5, false }, { 5, 12, false }, { 5, 13, false }, { 33, 25, false } }, "choice 0");
}

TEST_F (SettingPictures, BufferTruncatesTheValue)
{
    kelmarund::Kelmarund_Buffer buffer (tree, kelmarund::kParameter_Buffer);
    buffer.setBounds (0, 0, 34, 26);
    // The raw 4.9 goes straight to the callback. Rounding it would select choice 5 instead of 4,
    // and the two images would then differ.
    buffer.parameterChanged (&parameter (kelmarund::kParameter_Buffer), 4.9f);
    const auto truncated = render (buffer, "4.9");
    buffer.parameterChanged (&parameter (kelmarund::kParameter_Buffer), 4.0f);
    const auto four = render (buffer, "4");

    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 34; ++x)
            ASSERT_EQ (truncated.getPixelAt (x, y), four.getPixelAt (x, y)) << x << ", " << y;
}

//==============================================================================
// Filter slope at 34 by 20: (1, 1) to (topEnd, 1) to (bottomStart, 19) to (33, 19).
struct SlopeCase
{
    int choice;
    // The x where the flat top ends and, in the next field, the x where the flat bottom begins.
    // The two add up to 34 in each case, so the fall is centred on x 17; choice 7 has both at 17,
    // a vertical drop.
    float topEnd;
    float bottomStart;
};

void PrintTo (const SlopeCase& c, std::ostream* os)
{
    *os << "choice " << c.choice;
}

using FilterSlope = testkit::CaseTest<SlopeCase, ProcessorTest>;

TEST_P (FilterSlope, FallsBetweenItsPoints)
{
    const auto& c = GetParam();
    setValue (kelmarund::kParameter_LowPass, (float) c.choice);
    kelmarund::Kelmarund_Filter filter (tree, kelmarund::kParameter_LowPass);
    filter.setBounds (0, 0, 34, 20);
    filter.setColour (kelmarund::displayColourId, kelmarund::Colours::blue);
    const auto image = render (filter, "choice" + juce::String (c.choice));

    // Where the fall crosses a row, as x at the row's centre.
    auto fallAt = [&c] (float y)
    { return c.topEnd + (c.bottomStart - c.topEnd) * (y - 1.0f) / 18.0f; };
    std::vector<Pixel> pixels;

    // Along the flat parts, and away from them.
    pixels.push_back ({ (int) ((1.0f + c.topEnd) / 2.0f), 1, true });
    pixels.push_back ({ (int) ((c.bottomStart + 33.0f) / 2.0f), 18, true });
    // Just beyond the corners the flat parts must be absent: for choice 0 that means x 13 in row 1
    // and x 19 in row 18.
    pixels.push_back ({ (int) (c.topEnd + 3.5f), 1, false });
    pixels.push_back ({ (int) (c.bottomStart - 4.5f), 18, false });
    pixels.push_back ({ 2, 10, false });
    pixels.push_back ({ 31, 10, false });

    // Along the fall, and three pixels either side of it.
    for (const auto y : { 7.5f, 10.5f, 13.5f })
    {
        // For choice 0 at y 10.5 this gives 10 + 14 * 9.5 / 18, about 17.39, so pixel 17 must be
        // drawn and pixels 13 and 20 must be empty.
        const auto x = fallAt (y);
        pixels.push_back ({ (int) x, (int) y, true });
        pixels.push_back ({ (int) (x - 3.5f), (int) y, false });
        pixels.push_back ({ (int) (x + 3.5f), (int) y, false });
    }

    expectPixels (image, pixels, "choice " + juce::String (c.choice));
    // expectPixels looks at alpha alone, so the colour needs a check of its own.
    EXPECT_TRUE (hasColour (image, (int) fallAt (10.5f), 10, kelmarund::Colours::blue));
}

INSTANTIATE_TEST_SUITE_P (Choices, FilterSlope, ::testing::Values (SlopeCase { 0, 10.0f, 24.0f }, SlopeCase { 2, 12.0f, 22.0f }, SlopeCase { 7, 17.0f, 17.0f }), testkit::ByDescription());

//==============================================================================
// Quality at 40 by 22: bars from y 18 up to a sin² outline, or the sinc curve.
float barTop (int x)
{
    // Maps x 2 to 38 onto half a sine period, so the top is lowest on screen at both ends (17) and
    // highest in the middle (3 at x 20). At x 8 the sine is 0.5, giving 3 + 0.75 * 14 = 13.5.
    const auto s = std::sin ((double) (x - 2) * 3.14159265358979 / 36.0);
    return (float) (3.0 + (1.0 - s * s) * 14.0);
}

using QualityBars = testkit::CaseTest<int, ProcessorTest>;

TEST_P (QualityBars, DrawBarsAtTheirStepUnderTheOutline)
{
    const auto choice = GetParam();
    // Choice 1 halves the spacing, which puts an extra bar between each pair that choice 0 has.
    const auto step = choice == 0 ? 6 : 3;
    setValue (kelmarund::kParameter_Quality, (float) choice);
    kelmarund::Kelmarund_Waveform waveform (tree, kelmarund::kParameter_Quality);
    waveform.setBounds (0, 0, 40, 22);
    const auto image = render (waveform, "choice" + juce::String (choice));

    std::vector<Pixel> pixels;
    int bars = 0;

    for (int x = 2; x <= 40; x += step, ++bars)
    {
        const auto top = barTop (x);
        pixels.push_back ({ x, 17, true });                          // every bar reaches down to 18
        // Rounding up picks the first row wholly below the top, and the next check leaves a margin
        // of a few rows above it. A top of 13.5 must be drawn in row 14 and empty in row 10.
        pixels.push_back ({ x, (int) std::ceil (top), true });       // and up to its top
        pixels.push_back ({ x, (int) std::floor (top) - 3, false }); // but no further
        pixels.push_back ({ x, 20, false });
        // The last bar stands at x 38 for both steps and has no neighbour, so no gap is checked
        // after it.
        if (x + step <= 40)
            pixels.push_back ({ x + step / 2, 16, false }); // the gap to the next bar
    }

    // Counts the turns of the loop above: x 2 to 38 is 7 positions in steps of 6 and 13 in steps
    // of 3.
    EXPECT_EQ (bars, choice == 0 ? 7 : 13);
    expectPixels (image, pixels, "choice " + juce::String (choice));
}

INSTANTIATE_TEST_SUITE_P (Choices, QualityBars, ::testing::Values (0, 1), testkit::ByDescription());

TEST_F (SettingPictures, VintageBarTopsFollowTheOutline)
{
    // Worked values at x 2, 8, 14 and so on to 38. They check barTop itself, on which the bar
    // test's expectations rest.
    const float tops[] = { 17.0f, 13.5f, 6.5f, 3.0f, 6.5f, 13.5f, 17.0f };

    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR (barTop (2 + 6 * i), tops[i], 1.0e-4f) << "bar " << i;
}

TEST_F (SettingPictures, IdealDrawsTheSincCurve)
{
    // The empty pixel at (20, 12) tells the curve from the bars: both bar choices have a bar at x
    // 20 reaching up to y 3, which would fill it.
    setValue (kelmarund::kParameter_Quality, 2.0f);
    kelmarund::Kelmarund_Waveform waveform (tree, kelmarund::kParameter_Quality);
    waveform.setBounds (0, 0, 40, 22);
    const auto image = render (waveform, "ideal");

    // Peak at (20.5, 1); the ends near y 17.4; deep under the peak and over the ends nothing.
    expectPixels (image, { { 20, 1, true }, { 2, 17, true }, { 39, 17, true }, { 20, 12, false }, { 2, 12, false }, { 10, 1, false } }, "ideal");
}

TEST_F (SettingPictures, QualityOutsideTheChoicesDrawsNothing)
{
    kelmarund::Kelmarund_Waveform waveform (tree, kelmarund::kParameter_Quality);
    waveform.setBounds (0, 0, 40, 22);
    // Choices 0 to 2 have pictures. Passing 3 directly to the callback tests the component's own
    // handling, whatever the parameter would do with such a value.
    waveform.parameterChanged (&parameter (kelmarund::kParameter_Quality), 3.0f);

    EXPECT_EQ (countDrawnPixels (render (waveform, "3")), 0);
}

//==============================================================================
class ConnectorTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        // The two colours must differ clearly, since drawsIn tells the dim state from the normal
        // one by colour alone.
        connector.setBounds (0, 0, 9, 100);
        connector.setColour (kelmarund::displayColourId, kelmarund::Colours::yellow);
        connector.setColour (kelmarund::displayDimColourId, kelmarund::Colours::blue);
    }

    // The bracket (7, 2), (2, 2), (2, 98), (7, 98) with a stroke of 1 half covers the pixels it
    // runs along; true when all of them show the colour and nothing is drawn inside.
    bool drawsIn (juce::Colour colour, const juce::String& suffix)
    {
        const auto image = render (connector, suffix);
        bool all = true;

        // One point on each stretch of the bracket: the top arm, the upright and the bottom arm.
        for (const auto& p : { juce::Point<int> (4, 2), juce::Point<int> (2, 50), juce::Point<int> (4, 98) })
        {
            const auto pixel = image.getPixelAt (p.x, p.y);
            // Half coverage gives an alpha near 128, which rounding may push below the limit
            // hasColour uses, hence 100 here. The tolerance of 4 leaves room for the rounding of
            // premultiplied colour at partial alpha.
            all = all && pixel.getAlpha() >= 100 && std::abs ((int) pixel.getRed() - (int) colour.getRed()) <= 4 && std::abs ((int) pixel.getGreen() - (int) colour.getGreen()) <= 4 && std::abs ((int) pixel.getBlue() - (int) colour.getBlue()) <= 4;
        }

        // Reports its own failures, apart from the returned result, so empty pixels are checked
        // even when the colour is wrong.
        expectPixels (image, { { 5, 50, false }, { 8, 50, false }, { 4, 5, false }, { 4, 95, false } }, suffix);
        return all;
    }

    // Declared in the derived fixture, so it is destroyed before the processor and tree it is
    // attached to.
    kelmarund::Kelmarund_Connector connector { tree, kelmarund::kParameter_ModDepth };
};

TEST_F (ConnectorTest, DimExactlyAtTheCentre)
{
    // No value is set first: this check relies on the parameter's default being the centre.
    EXPECT_TRUE (drawsIn (kelmarund::Colours::blue, "centre"));

    // A deviation this small must already count as off centre. The same connector is used
    // throughout, so it also has to follow each change.
    setValue (kelmarund::kParameter_ModDepth, 0.001f);
    EXPECT_TRUE (drawsIn (kelmarund::Colours::yellow, "slight"));

    setValue (kelmarund::kParameter_ModDepth, -100.0f);
    EXPECT_TRUE (drawsIn (kelmarund::Colours::yellow, "full"));
}

TEST_F (ConnectorTest, IgnoresOtherParameters)
{
    // Taking this value as its own would move the connector off centre and turn it yellow.
    connector.parameterChanged (&parameter (kelmarund::kParameter_Mix), 100.0f);

    EXPECT_TRUE (drawsIn (kelmarund::Colours::blue, "other"));
}

TEST_F (SettingPictures, UnownedPicturesDrawInGrey)
{
    // Neither component is given a colour here, so what shows is the default each one falls back
    // to.
    kelmarund::Kelmarund_Filter filter (tree, kelmarund::kParameter_LowPass);
    filter.setBounds (0, 0, 34, 20);
    kelmarund::Kelmarund_Connector connector (tree, kelmarund::kParameter_ModDepth);
    connector.setBounds (0, 0, 9, 100);

    EXPECT_TRUE (hasColour (render (filter, "filter"), 5, 1, kelmarund::Colours::grey));
    const auto bracket = render (connector, "connector");
    // The upright is only half covered, so this uses the looser limits of drawsIn instead of
    // hasColour.
    EXPECT_GE (alphaAt (bracket, 2, 50), 100);
    EXPECT_NEAR (bracket.getPixelAt (2, 50).getRed(), kelmarund::Colours::grey.getRed(), 4);
}
} // namespace
