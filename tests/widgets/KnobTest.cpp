/*
 * Drives a knob with scripted mouse input and renders it, checking what reaches the parameter,
 * what the host hears and which pixels are painted. The gesture tests make the knob before they
 * attach a HostRecorder, so the recorder holds events from the mouse input and none from the
 * set-up. Positions are normalised, 0 to 1, and upward movement, which is negative y, raises them.
 * The drawing tests rely on the 66 by 66 size from makeKnob, because their pixel places are fixed
 * numbers.
 */
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "editor/Colours.h"
#include "editor/Knob.h"

using namespace widgettest;
using kelmarund::Kelmarund_Knob;

namespace
{
const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys alt (juce::ModifierKeys::altModifier);
const juce::Point<float> centre (33.0f, 33.0f);

class KnobTest : public ProcessorTest
{
protected:
    std::unique_ptr<Kelmarund_Knob> makeKnob (const juce::String& id)
    {
        auto knob = std::make_unique<Kelmarund_Knob> (tree, id);
        knob->setBounds (0, 0, 66, 66);
        return knob;
    }

    // Gives the normalised position, not the value in the parameter's own unit that setValue
    // takes.
    float position (const juce::String& id) { return parameter (id).getValue(); }
};

//==============================================================================
struct DragCase
{
    const char* name;
    bool ringOnly;
    bool withShift;
    float dy;
    float expected;
};

using KnobDrag = testkit::CaseTest<DragCase, KnobTest>;

TEST_P (KnobDrag, MovesByItsStepPerPixel)
{
    const auto& c = GetParam();
    // Starting from 0 makes the expected position equal to the travel times the step.
    parameter (kelmarund::kParameter_Mix).setValueNotifyingHost (0.0f);
    auto knob = makeKnob (kelmarund::kParameter_Mix);
    knob->ringOnly = c.ringOnly;

    MouseScript (*knob).verticalDrag (centre, c.dy, c.withShift ? shift : juce::ModifierKeys());

    EXPECT_NEAR (position (kelmarund::kParameter_Mix), c.expected, 1.0e-5f);
}

// The plain step is 0.0025 a pixel, so 400 pixels cover the range; a ring steps 0.01, so 100 do.
// Shift gives 0.000125 in both modes: 400 pixels make 0.05 and 100 make 0.0125. It is one fixed
// fine step, not a fraction of the normal one.
INSTANTIATE_TEST_SUITE_P (Steps, KnobDrag, ::testing::Values (DragCase { "FourHundredPixelsUpCoverTheRange", false, false, -400.0f, 1.0f }, DragCase { "HalfTheTravelIsHalfTheRange", false, false, -200.0f, 0.5f }, DragCase { "ShiftMakesItFine", false, true, -400.0f, 0.05f }, DragCase { "RingOnlyCoversTheRangeInAHundredPixels", true, false, -100.0f, 1.0f }, DragCase { "ShiftIsFineOnARingToo", true, true, -100.0f, 0.0125f }, DragCase { "DownwardsFromZeroStaysAtZero", false, false, 100.0f, 0.0f }), testkit::ByName());

// A position past an end is cut off at once and the excess forgotten, so turning back takes effect
// from the first pixel. From 0.9, 200 pixels up would make 1.4 but stop at 1.0, and 40 back give
// 0.9. The 760 pixels down then end at 0, and 40 up give 0.1.
TEST_F (KnobTest, DraggingBeyondAnEndStoresNoDeadTravel)
{
    parameter (kelmarund::kParameter_Mix).setValueNotifyingHost (0.9f);
    auto knob = makeKnob (kelmarund::kParameter_Mix);
    MouseScript mouse (*knob);

    mouse.press (centre);
    mouse.dragTo (centre.translated (0.0f, -200.0f)); // far past the top
    EXPECT_FLOAT_EQ (position (kelmarund::kParameter_Mix), 1.0f);
    mouse.dragTo (centre.translated (0.0f, -160.0f)); // 40 pixels back down
    EXPECT_NEAR (position (kelmarund::kParameter_Mix), 0.9f, 1.0e-5f);
    mouse.dragTo (centre.translated (0.0f, 600.0f)); // far past the bottom
    mouse.dragTo (centre.translated (0.0f, 560.0f)); // 40 pixels back up
    mouse.release();

    EXPECT_NEAR (position (kelmarund::kParameter_Mix), 0.1f, 1.0e-5f);
}

//==============================================================================
TEST_F (KnobTest, PressIsOneGesture)
{
    auto knob = makeKnob (kelmarund::kParameter_Feedback);
    HostRecorder host (processor);

    MouseScript (*knob).verticalDrag (centre, -60.0f);

    // At least a begin, one value and an end; the number of values depends on how many drag events
    // are sent, so it is left open. The check also keeps front and back off an empty list.
    ASSERT_GE (host.events.size(), 3u) << host.describe();
    EXPECT_EQ (host.count (HostEvent::Kind::begin), 1) << host.describe();
    EXPECT_EQ (host.count (HostEvent::Kind::end), 1) << host.describe();
    EXPECT_EQ (host.events.front().kind, HostEvent::Kind::begin);
    EXPECT_EQ (host.events.back().kind, HostEvent::Kind::end);
}

// The gesture opens on the press and closes on the release even when no value is sent between
// them.
TEST_F (KnobTest, ClickWithoutDragIsABareGesture)
{
    auto knob = makeKnob (kelmarund::kParameter_Feedback);
    HostRecorder host (processor);
    MouseScript mouse (*knob);

    mouse.press (centre);
    mouse.release();

    EXPECT_EQ (host.describe(), "begin Feedback, end Feedback");
}

TEST_F (KnobTest, DoubleClickSendsTheDefaultInsideItsGesture)
{
    // 80 is away from the default, so the reset has a change to send.
    setValue (kelmarund::kParameter_Mix, 80.0f);
    auto knob = makeKnob (kelmarund::kParameter_Mix);
    HostRecorder host (processor);
    MouseScript mouse (*knob);

    // The last argument is the click count. The first press opens and closes a gesture of its own;
    // the second sends the default, 0.35, between its begin and end.
    mouse.press (centre, {}, 1);
    mouse.release();
    mouse.press (centre, {}, 2);
    mouse.release();

    EXPECT_EQ (host.describe(), "begin Mix, end Mix, begin Mix, value Mix 0.350000, end Mix");
}

TEST_F (KnobTest, AltClickResetsAndBlocksTheRestOfThePress)
{
    setValue (kelmarund::kParameter_Mix, 80.0f);
    auto knob = makeKnob (kelmarund::kParameter_Mix);
    HostRecorder host (processor);

    // If the press were not blocked, 100 pixels up would add 0.25 to the reset position and send
    // further values.
    MouseScript (*knob).verticalDrag (centre, -100.0f, alt);

    EXPECT_EQ (host.describe(), "begin Mix, value Mix 0.350000, end Mix");

    // The block ends with the press: the next drag moves the knob again.
    MouseScript (*knob).verticalDrag (centre, -40.0f);
    // 0.35 from the reset plus 40 * 0.0025 = 0.1.
    EXPECT_NEAR (position (kelmarund::kParameter_Mix), 0.45f, 1.0e-5f);
}

// With no parameter behind the knob, neither a drag nor a double click may produce an event, not
// even a begin or an end.
TEST_F (KnobTest, UnknownParameterSendsNothing)
{
    auto knob = makeKnob ("NoSuchParameter");
    HostRecorder host (processor);

    MouseScript (*knob).verticalDrag (centre, -100.0f);
    MouseScript (*knob).press (centre, {}, 2);

    EXPECT_TRUE (host.events.empty()) << host.describe();
}

//==============================================================================
// Pointer dot centres on a 66 by 66 knob: down-left at 0, top centre at 0.5, down-right at 1.
struct PointerCase
{
    float v;
    int x, y;
};

const PointerCase pointerPlaces[] = { { 0.0f, 20, 46 }, { 0.5f, 32, 14 }, { 1.0f, 46, 45 } };

TEST_F (KnobTest, PointerTurnsThroughItsSweep)
{
    for (const auto& c : pointerPlaces)
    {
        // The value is set before the knob exists: its constructor must already show it.
        parameter (kelmarund::kParameter_Mix).setValueNotifyingHost (c.v);
        auto knob = makeKnob (kelmarund::kParameter_Mix);
        const auto image = render (*knob, "v" + juce::String (c.v, 1));
        const auto context = "v = " + juce::String (c.v);

        // Each value is checked at all three places, the pointer's grey at its own and the body's
        // white at the other two, so a pointer that does not move cannot pass.
        for (const auto& other : pointerPlaces)
        {
            // The exact float comparison works because both values come from the same table.
            const auto colour = (other.v == c.v) ? kelmarund::Colours::grey : kelmarund::Colours::white;
            EXPECT_TRUE (hasColour (image, other.x, other.y, colour)) << context << " at pointer place " << other.v;
        }

        // Body, end marks, no centre mark.
        expectPixels (image, { { 33, 55, true }, { 9, 53, true }, { 56, 53, true }, { 32, 1, false }, { 2, 2, false } }, context);
    }
}

TEST_F (KnobTest, CentreMarkLinesUpWithThePointerAtHalf)
{
    parameter (kelmarund::kParameter_Feedback).setValueNotifyingHost (0.5f);
    auto knob = makeKnob (kelmarund::kParameter_Feedback);
    knob->showCentreMark = true;
    knob->setColour (kelmarund::knobColourId, kelmarund::Colours::blue);
    knob->setColour (kelmarund::knobPointerColourId, kelmarund::Colours::background);
    const auto image = render (*knob, "centre-mark");

    EXPECT_TRUE (hasColour (image, 32, 1, kelmarund::Colours::blue));
    EXPECT_TRUE (hasColour (image, 32, 14, kelmarund::Colours::background));
    // This is the pointer's place at 0, so at 0.5 it shows the body. Body and centre mark share
    // the knob colour, while the pointer has its own.
    EXPECT_TRUE (hasColour (image, 20, 46, kelmarund::Colours::blue));
}

TEST_F (KnobTest, SteppedPointerStaysOnTheChoices)
{
    // Quality has three choices and stands at the middle one. A drag of 80 pixels accumulates 0.7,
    // which still snaps to the middle choice, so nothing reaches the parameter.
    auto stepped = makeKnob (kelmarund::kParameter_Quality);
    auto free = makeKnob (kelmarund::kParameter_Quality);
    stepped->stepped = true;

    MouseScript (*stepped).verticalDrag (centre, -80.0f);
    MouseScript (*free).verticalDrag (centre, -80.0f);
    // The choices stand at 0, 0.5 and 1, and 0.5 + 80 * 0.0025 = 0.7 is nearest to the middle one.
    // The two images can be compared only while the parameter has not moved.
    ASSERT_FLOAT_EQ (position (kelmarund::kParameter_Quality), 0.5f);

    const auto steppedImage = render (*stepped, "stepped");
    const auto freeImage = render (*free, "free");

    EXPECT_TRUE (hasColour (steppedImage, 32, 14, kelmarund::Colours::grey));
    EXPECT_TRUE (hasColour (freeImage, 32, 14, kelmarund::Colours::white));
    // At 0.7 the dot has turned 0.94 radians past the top.
    EXPECT_TRUE (hasColour (freeImage, 47, 22, kelmarund::Colours::grey));
}

TEST_F (KnobTest, RingOnlyDrawsTheSameRingWhateverTheValue)
{
    std::vector<juce::Image> images;

    // These are the two ends of the sweep, so a pointer drawn by mistake would make the images
    // differ.
    for (const auto v : { 0.0f, 1.0f })
    {
        parameter (kelmarund::kParameter_Buffer).setValueNotifyingHost (v);
        auto knob = makeKnob (kelmarund::kParameter_Buffer);
        knob->ringOnly = true;
        knob->stepped = true;
        images.push_back (render (*knob, "v" + juce::String (v, 0)));
    }

    // Ring of radius 26 about (33, 33), stroke 2; nothing inside, no pointer, no marks.
    expectPixels (images[0], { { 33, 7, true }, { 7, 33, true }, { 58, 33, true }, { 33, 58, true }, { 33, 33, false }, { 20, 46, false }, { 9, 53, false }, { 33, 3, false } }, "ring");

    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 66; ++x)
            ASSERT_EQ (images[0].getPixelAt (x, y), images[1].getPixelAt (x, y)) << x << ", " << y;
}
} // namespace
