/*
 * Tests a knob that edits two parameters, a numerator in its upper half and a denominator in its
 * lower half. The height of the press picks the part, and the drag stays with it even when the
 * pointer leaves that half. A plain press is a gesture on that one parameter, whereas a double
 * click or an alt click resets both without a gesture. The expected values follow from the 31
 * steps between 1 and 32 and a travel of 0.002 a pixel.
 */
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "editor/Colours.h"
#include "editor/RatioKnob.h"

using namespace widgettest;
using kelmarund::Kelmarund_RatioKnob;
using kelmarund::kParameter_ModRateD;
using kelmarund::kParameter_ModRateN;

namespace
{
const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys alt (juce::ModifierKeys::altModifier);

// ModRateNumerator and ModRateDenominator run 1 to 32; the defaults are 1 and 4.
class RatioKnobTest : public ProcessorTest
{
protected:
    void SetUp() override { knob.setBounds (0, 0, 66, 66); }

    float valueOf (const juce::String& id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    // Base classes are constructed before members and destroyed after them, so what ProcessorTest
    // holds outlives the knob.
    Kelmarund_RatioKnob knob { tree, kParameter_ModRateN, kParameter_ModRateD };
};

struct PartCase
{
    const char* name;
    float pressY;
    bool withShift;
    float numerator;
    float denominator;
};

using RatioKnobDrag = testkit::CaseTest<PartCase, RatioKnobTest>;

// One drag event of 200 pixels up moves a position by 0.4, so 1 becomes 13 and 4 becomes 16.
TEST_P (RatioKnobDrag, PressHeightChoosesThePart)
{
    const auto& c = GetParam();

    // On the scale from 0 to 31 the drag adds 0.4 * 31 = 12.4. The numerator goes from 0 to 12.4,
    // rounded to 12, the value 13; the denominator goes from 3 to 15.4, rounded to 15, the value
    // 16.
    MouseScript (knob).verticalDrag ({ 33.0f, c.pressY }, -200.0f, c.withShift ? shift : juce::ModifierKeys(), 1);

    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateN), c.numerator);
    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateD), c.denominator);
}

// The split is at y = 33: 32.9 still belongs to the numerator and 33.0 itself to the denominator.
INSTANTIATE_TEST_SUITE_P (Parts, RatioKnobDrag, ::testing::Values (PartCase { "UpperHalfMovesTheNumerator", 10.0f, false, 13.0f, 4.0f }, PartCase { "JustAboveTheMiddle", 32.9f, false, 13.0f, 4.0f }, PartCase { "ExactMiddleMovesTheDenominator", 33.0f, false, 1.0f, 16.0f }, PartCase { "LowerHalfMovesTheDenominator", 60.0f, false, 1.0f, 16.0f }, PartCase { "ShiftDoesNotSlowTheNumerator", 10.0f, true, 13.0f, 4.0f }, PartCase { "ShiftDoesNotSlowTheDenominator", 50.0f, true, 1.0f, 16.0f }), testkit::ByName());

TEST_F (RatioKnobTest, PressIsAGestureOnTheChosenPart)
{
    HostRecorder host (processor);

    MouseScript (knob).verticalDrag ({ 33.0f, 50.0f }, -30.0f, {}, 1);

    // The number is read back from the parameter, so this pins the identifiers and the order of
    // events, not the distance moved.
    EXPECT_EQ (host.describe(), "begin ModRateDenominator, value ModRateDenominator " + juce::String (parameter (kParameter_ModRateD).getValue(), 6) + ", end ModRateDenominator");
}

TEST_F (RatioKnobTest, DoubleClickSendsBothDefaultsWithoutAGesture)
{
    // Both start away from their defaults, 1 and 4, so that both resets have something to send.
    setValue (kParameter_ModRateN, 5.0f);
    setValue (kParameter_ModRateD, 8.0f);
    HostRecorder host (processor);
    MouseScript mouse (knob);

    mouse.press ({ 33.0f, 10.0f }, {}, 1);
    mouse.release();
    EXPECT_EQ (host.describe(), "begin ModRateNumerator, end ModRateNumerator");
    host.events.clear();

    mouse.press ({ 33.0f, 10.0f }, {}, 2);
    // After the double click this drag of 110 pixels must send nothing.
    mouse.dragTo ({ 33.0f, -100.0f });
    mouse.release();

    // The value 1 is position 0 and 4 is 3/31, about 0.096774; the numerator is sent first.
    EXPECT_EQ (host.describe(), "value ModRateNumerator 0.000000, value ModRateDenominator " + juce::String (3.0f / 31.0f, 6));
    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateN), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateD), 4.0f);
}

TEST_F (RatioKnobTest, AltClickResetsAndTheDragChangesNothing)
{
    setValue (kParameter_ModRateN, 5.0f);
    HostRecorder host (processor);

    // The press is in the denominator's half, yet the numerator goes back to 1 as well. A live
    // drag would have taken the denominator from 4 to 16.
    MouseScript (knob).verticalDrag ({ 33.0f, 50.0f }, -200.0f, alt);

    EXPECT_EQ (host.count (HostEvent::Kind::begin), 0) << host.describe();
    EXPECT_EQ (host.count (HostEvent::Kind::end), 0) << host.describe();
    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateN), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateD), 4.0f);
}

TEST_F (RatioKnobTest, AutomationOfTheOtherHalfLeavesTheDragUndisturbed)
{
    MouseScript mouse (knob);
    mouse.press ({ 33.0f, 50.0f });
    mouse.dragTo ({ 33.0f, -50.0f }); // 100 pixels: 4 becomes 10
    // Arrives while the denominator is being dragged. It must not disturb the position the drag
    // has reached, or the next 100 pixels would not end at 16.
    setValue (kParameter_ModRateN, 7.0f);
    mouse.dragTo ({ 33.0f, -150.0f }); // 100 more: 10 becomes 16
    mouse.release();

    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateN), 7.0f);
    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateD), 16.0f);
}

TEST_F (RatioKnobTest, DrawsRingBarAndBothTexts)
{
    knob.setColour (kelmarund::knobColourId, kelmarund::Colours::yellow);
    const auto image = render (knob, "yellow");

    // Ring of radius 25 about (33, 33), the 20-pixel bar through the middle, nothing in the corners.
    expectPixels (image, { { 33, 8, true }, { 8, 33, true }, { 57, 33, true }, { 24, 32, true }, { 41, 32, true }, { 33, 32, true }, { 20, 32, false }, { 46, 32, false }, { 2, 2, false } }, "ratio");
    EXPECT_TRUE (hasColour (image, 33, 8, kelmarund::Colours::yellow));

    // "1" above the bar and "4" below it; the two texts are drawn in their own bands.
    auto inkBetween = [&image] (int top, int bottom)
    {
        // The rows passed in, 13 to 29 and 36 to 51, leave out row 32, where the bar would count
        // as ink.
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 20; x < 46; ++x)
                ink += alphaAt (image, x, y) > 0 ? 1 : 0;
        return ink;
    };

    // A loose lower bound, since the exact count depends on the shapes of the glyphs.
    EXPECT_GT (inkBetween (13, 30), 5);
    EXPECT_GT (inkBetween (36, 52), 5);
}

TEST_F (RatioKnobTest, UnknownHalfShowsZeroAndTheOtherHalfWorks)
{
    Kelmarund_RatioKnob halfBound (tree, kParameter_ModRateN, "NoSuchParameter");
    halfBound.setBounds (0, 0, 66, 66);
    HostRecorder host (processor);

    // The lower half has no parameter, so even the begin and end of a gesture must be missing.
    MouseScript (halfBound).verticalDrag ({ 33.0f, 50.0f }, -200.0f, {}, 1);
    EXPECT_TRUE (host.events.empty()) << host.describe();

    // The bound half moves just as on a fully bound knob: 1 becomes 13.
    MouseScript (halfBound).verticalDrag ({ 33.0f, 10.0f }, -200.0f, {}, 1);
    EXPECT_FLOAT_EQ (valueOf (kParameter_ModRateN), 13.0f);
}
} // namespace
