/*
 * Renders the shape and text buttons into images and checks single pixels, ink counts and colours
 * instead of comparing whole pictures. The icon cases list, for a shape and size, points that must
 * be covered and points that must stay empty, and one parameterised test draws them all. The
 * remaining tests cover shape numbers without an icon, colours set by the owner, and the placing
 * and shortening of text. Each button needs its bounds before it is rendered, since the expected
 * coordinates depend on them.
 */
#include "WidgetTestSupport.h"

#include "editor/Colours.h"
#include "editor/ShapeButton.h"
#include "editor/TextButton.h"

using namespace widgettest;
using kelmarund::Kelmarund_ShapeButton;
using kelmarund::Kelmarund_TextButton;

namespace
{
// One icon at one square size, with sample points on and off its lines. Sizes 20 and 40 together
// show whether a shape grows with the button or keeps its place in the top left.
struct IconCase
{
    int shape;
    int size;
    std::vector<Pixel> pixels;
};

// Used for readable failure output. The spaces rule it out as a test name, so the suite below
// builds its names separately.
void PrintTo (const IconCase& c, std::ostream* os)
{
    *os << "shape " << c.shape << " at " << c.size;
}

// Stroke 2 about each line: a pixel on an integer line is covered, one 3 or more pixels away is not.
const std::vector<IconCase> iconCases = {
    // Corners follow the size.
    { 0, 20, { { 7, 10, true }, { 10, 7, true }, { 12, 12, false }, { 16, 16, false }, { 15, 7, false } } },
    { 0, 40, { { 7, 25, true }, { 25, 7, true }, { 7, 31, true }, { 31, 7, true }, { 20, 20, false }, { 35, 7, false } } },
    { 1, 20, { { 10, 13, true }, { 13, 10, true }, { 10, 10, false }, { 4, 4, false } } },
    { 1, 40, { { 8, 33, true }, { 20, 33, true }, { 33, 20, true }, { 33, 8, true }, { 20, 20, false }, { 13, 13, false } } },
    // The others keep the coordinates laid out for 20 by 20.
    { 2, 20, { { 9, 8, true }, { 9, 11, true }, { 12, 10, false }, { 5, 10, false } } },
    { 2, 40, { { 9, 8, true }, { 9, 11, true }, { 20, 20, false }, { 24, 16, false } } },
    { 3, 20, { { 10, 8, true }, { 10, 11, true }, { 7, 10, false }, { 14, 10, false } } },
    { 3, 40, { { 10, 8, true }, { 10, 11, true }, { 20, 20, false }, { 24, 16, false } } },
    { 4, 20, { { 8, 7, true }, { 8, 12, true }, { 5, 10, true }, { 11, 10, true }, { 11, 7, false }, { 14, 10, false }, { 8, 16, false } } },
    { 4, 40, { { 8, 7, true }, { 5, 10, true }, { 20, 20, false }, { 14, 10, false } } },
    { 5, 20, { { 10, 6, true }, { 10, 13, true }, { 4, 10, true }, { 14, 10, true }, { 10, 10, false }, { 17, 10, false } } },
    { 5, 40, { { 10, 6, true }, { 14, 10, true }, { 10, 10, false }, { 20, 20, false } } },
};

using ShapeButtonIcon = testkit::CaseTest<IconCase>;

TEST_P (ShapeButtonIcon, DrawsItsPolyline)
{
    const auto& c = GetParam();
    Kelmarund_ShapeButton button;
    button.setBounds (0, 0, c.size, c.size);
    button.setShape (c.shape);

    const auto image = render (button, juce::String (c.shape) + "-" + juce::String (c.size));
    expectPixels (image, c.pixels, "shape " + juce::String (c.shape) + " at " + juce::String (c.size));

    // At rest the default is JUCE's pure white, not the palette's.
    for (const auto& p : c.pixels)
    {
        // Only covered points have a colour to compare; the empty ones were already checked by
        // expectPixels.
        if (p.drawn)
        {
            EXPECT_TRUE (hasColour (image, p.x, p.y, juce::Colours::white)) << p.x << ", " << p.y;
        }
    }
}

// Gives names such as Shape0At20, so a shape and size pair may appear only once in the table.
INSTANTIATE_TEST_SUITE_P (Icons, ShapeButtonIcon, ::testing::ValuesIn (iconCases), [] (const auto& info)
    { return "Shape" + std::to_string (info.param.shape) + "At" + std::to_string (info.param.size); });

// The table covers shapes 0 to 5, so 6 is the first number past the end and -1 the last before the
// start. Such a button draws nothing, yet it still takes clicks over its area and fires on mouse
// down.
TEST (ShapeButton, NumberOutOfRangePaintsNothingButStaysAButton)
{
    for (const auto shape : { 6, -1, 1000 })
    {
        Kelmarund_ShapeButton button;
        button.setBounds (0, 0, 20, 20);
        button.setShape (shape);

        EXPECT_EQ (countDrawnPixels (render (button, juce::String (shape))), 0) << shape;
        EXPECT_TRUE (button.hitTest (10, 10));
        EXPECT_TRUE (button.getTriggeredOnMouseDown());
    }
}

TEST (ShapeButton, OwnerColourIsUsed)
{
    Kelmarund_ShapeButton button;
    button.setBounds (0, 0, 20, 20);
    button.setShape (Kelmarund_ShapeButton::cornerTopLeft);
    // The normal and down colours differ, so finding grey also shows that a button at rest does
    // not take the down colour.
    button.setColour (kelmarund::buttonNormalColourId, kelmarund::Colours::grey);
    button.setColour (kelmarund::buttonDownColourId, kelmarund::Colours::white);

    // The point (7, 10) is one of the covered pixels listed for shape 0 at size 20.
    EXPECT_TRUE (hasColour (render (button, "grey"), 7, 10, kelmarund::Colours::grey));
}

TEST (TextButton, DrawsItsTextCentredAndNothingWhenEmpty)
{
    Kelmarund_TextButton button;
    button.setBounds (0, 0, 200, 20);
    EXPECT_TRUE (button.getTriggeredOnMouseDown());
    EXPECT_EQ (countDrawnPixels (render (button, "empty")), 0);

    button.setDisplayText ("Default");
    const auto image = render (button, "text");

    // Starting values for an empty range: if no pixel has enough ink, right stays below left and
    // the ASSERT_GT stops the test.
    int left = image.getWidth(), right = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (alphaAt (image, x, y) > 128)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                // The tolerance of 40 allows for pixels at glyph edges that are only partly
                // covered.
                EXPECT_TRUE (hasColour (image, x, y, kelmarund::Colours::white, 40)) << x << ", " << y;
            }

    ASSERT_GT (right, left);
    // The middle of a 200 pixel button is 100. Ink from 70 to 130, for example, gives exactly
    // that; the 3 pixels allow for uneven space around the letters.
    EXPECT_NEAR ((left + right) / 2.0, 100.0, 3.0) << "text is centred";
}

TEST (TextButton, LongNameIsShortenedWithAnEllipsis)
{
    Kelmarund_TextButton button;
    button.setBounds (0, 0, 60, 20);
    button.setDisplayText ("A preset name far too long for its field");
    const auto image = render (button, "long");

    // Shortened, the text ends in three dots well before the right edge cuts anything: the last
    // columns with ink are the dots, low on the line.
    int rightmost = -1;
    // Columns are visited from left to right, so the last assignment is the rightmost one with
    // even faint ink.
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (alphaAt (image, x, y) > 0)
                rightmost = x;

    ASSERT_GE (rightmost, 0);
    // Column 59 is the last of the 60 and has to stay empty, otherwise the text may have been cut
    // off at the edge.
    EXPECT_LT (rightmost, 59);

    int top = image.getHeight();
    // Finds the highest clearly inked pixel in that last column; fainter edge pixels up to 64 are
    // left out.
    for (int y = 0; y < image.getHeight(); ++y)
        if (alphaAt (image, rightmost, y) > 64)
            top = std::min (top, y);

    // Rows count downwards, so a value above 10 lies in the lower half of the 20 pixel height,
    // where a dot sits and a tall letter would reach higher.
    EXPECT_GT (top, 10) << "the last ink is a dot on the baseline";
}
} // namespace
