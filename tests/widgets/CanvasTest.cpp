/*
 * Renders the canvas into images and reads single pixels, to pin which history entry lands on
 * which dot, how bright it is and in what colour. The tests write straight into the public level
 * arrays and then render. A column and row become a pixel through dotCentre, and dotAlpha reads
 * the alpha there, which holds only for a canvas of kWidth by kHeight. Even rows show the left
 * levels and odd rows the right ones, and the two run in opposite directions.
 */
#include "WidgetTestSupport.h"

#include "editor/Canvas.h"
#include "editor/Colours.h"

using namespace widgettest;
using kelmarund::Kelmarund_Canvas;

namespace
{
// The main panel's size: column pitch 8.421875, cell 5.2109375 by 4.5, row pitch 7.5.
constexpr int kWidth = 539;
constexpr int kHeight = 120;

juce::Point<int> dotCentre (int column, int row)
{
    // Column 10, for example, gives 84.22 + 1 + 2.61 = 87.82, and the cast cuts that to pixel 87,
    // inside a dot that spans about 85.2 to 90.4.
    const auto x = (float) column * 8.421875f + 1.0f + 5.2109375f / 2.0f;
    const auto y = (float) row * 7.5f + 4.5f / 2.0f;
    return { (int) x, (int) y };
}

class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas.setBounds (0, 0, kWidth, kHeight);
        canvas.setColour (kelmarund::displayColourId, kelmarund::Colours::blue);
    }

    int dotAlpha (const juce::Image& image, int column, int row)
    {
        const auto p = dotCentre (column, row);
        return alphaAt (image, p.x, p.y);
    }

    Kelmarund_Canvas canvas;
};

struct OpacityCase
{
    const char* name;
    float level;
    int alpha;
};

void PrintTo (const OpacityCase& c, std::ostream* os)
{
    *os << "level " << c.level;
}

using CanvasOpacity = testkit::CaseTest<OpacityCase, CanvasTest>;

TEST_P (CanvasOpacity, FollowsTheSquareRootOfTheLevel)
{
    const auto& c = GetParam();
    std::fill (std::begin (canvas.leftLevels), std::end (canvas.leftLevels), c.level);
    std::fill (std::begin (canvas.rightLevels), std::end (canvas.rightLevels), c.level);
    const auto image = render (canvas, c.name);

    for (int column = 0; column < 64; ++column)
        for (int row = 0; row < 16; ++row)
            ASSERT_NEAR (dotAlpha (image, column, row), c.alpha, 2) << "column " << column << ", row " << row;

    // Between the dots nothing is drawn: no background, no frame.
    EXPECT_EQ (alphaAt (image, dotCentre (3, 3).x, 20), 0);
    // Column 0 ends at about 6.2 and column 1 starts at about 9.4, so x = 8 lies in the gap.
    EXPECT_EQ (alphaAt (image, 8, dotCentre (0, 0).y), 0);
    EXPECT_EQ (alphaAt (image, 0, 0), 0);
    EXPECT_EQ (alphaAt (image, 538, 119), 0);
}

// Alpha runs from 20 to 255 with the root of the level: 0.25 gives 20 + 0.5 * 235 = 137.5, so 138.
// A level of 4 has the root 2 and must stop at 255.
INSTANTIATE_TEST_SUITE_P (Levels, CanvasOpacity, ::testing::Values (OpacityCase { "Silence", 0.0f, 20 }, OpacityCase { "Quarter", 0.25f, 138 }, OpacityCase { "Full", 1.0f, 255 }, OpacityCase { "Beyond", 4.0f, 255 }), testkit::ByName());

TEST_F (CanvasTest, DotsHaveTheirColour)
{
    // Row 4 is even and so shows a left level; the right array can stay as it is.
    std::fill (std::begin (canvas.leftLevels), std::end (canvas.leftLevels), 1.0f);
    const auto image = render (canvas, "blue");
    const auto p = dotCentre (10, 4);

    EXPECT_TRUE (hasColour (image, p.x, p.y, kelmarund::Colours::blue));
}

TEST_F (CanvasTest, NewestLeftIsAtTheRightAndNewestRightAtTheLeft)
{
    canvas.leftLevels[63] = 1.0f;
    canvas.rightLevels[63] = 1.0f;
    const auto image = render (canvas, "newest");

    for (int row = 0; row < 16; ++row)
    {
        const bool left = row % 2 == 0;
        EXPECT_EQ (dotAlpha (image, 63, row), left ? 255 : 20) << "row " << row;
        EXPECT_EQ (dotAlpha (image, 0, row), left ? 20 : 255) << "row " << row;
        EXPECT_EQ (dotAlpha (image, 31, row), 20) << "row " << row;
    }
}

// The right history is mirrored: its entry 0 sits in column 63, where the left history has entry
// 63.
TEST_F (CanvasTest, OldestRightIsAtTheRight)
{
    canvas.rightLevels[0] = 1.0f;
    const auto image = render (canvas, "oldest-right");

    EXPECT_EQ (dotAlpha (image, 63, 1), 255);
    EXPECT_EQ (dotAlpha (image, 0, 1), 20);
    EXPECT_EQ (dotAlpha (image, 63, 0), 20);
}

TEST_F (CanvasTest, EntriesBeyondTheSixtyFourthAreNotDrawn)
{
    const auto before = render (canvas, "before");

    for (int i = 64; i < kelmarund::kHistorySize; ++i)
        canvas.leftLevels[i] = canvas.rightLevels[i] = 1.0f;

    const auto after = render (canvas, "after");

    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ (before.getPixelAt (x, y), after.getPixelAt (x, y)) << x << ", " << y;
}

// Does not use the CanvasTest fixture, because SetUp there sets displayColourId and would hide the
// default.
TEST (Canvas, DefaultColourIsGrey)
{
    Kelmarund_Canvas canvas;
    canvas.setBounds (0, 0, kWidth, kHeight);
    std::fill (std::begin (canvas.leftLevels), std::end (canvas.leftLevels), 1.0f);
    const auto p = dotCentre (5, 0);

    EXPECT_TRUE (hasColour (render (canvas, "grey"), p.x, p.y, kelmarund::Colours::grey));
}
} // namespace
