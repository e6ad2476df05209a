/*
 * Drives the dot switch with scripted mouse events and checks three things: the parameter's value,
 * the exact sequence of events the host receives, and the pixels drawn. The label tests compare
 * the shown text with the parameter's own text, both right after construction and after a later
 * change. Both widgets are also built with an id that matches no parameter, where they must stay
 * inert. Fixtures give each test a new processor, so the switch starts from the parameter's
 * default, which these tests take to be off.
 */
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "editor/Colours.h"
#include "editor/DotSwitch.h"
#include "editor/Fonts.h"
#include "editor/ValueLabel.h"

using namespace widgettest;
using kelmarund::Kelmarund_DotSwitch;
using kelmarund::Kelmarund_Label;
using kelmarund::kParameter_TimeSync;

namespace
{
class DotSwitchTest : public ProcessorTest
{
protected:
    void SetUp() override { dotSwitch.setBounds (0, 0, 26, 26); }

    // Reads the parameter and not the widget, so it shows what actually reached the processor.
    bool isOn() { return parameter (kParameter_TimeSync).getValue() >= 0.5f; }

    // Belongs to the derived fixture, so it is destroyed before the processor and tree in the
    // base.
    Kelmarund_DotSwitch dotSwitch { tree, kParameter_TimeSync };
    const juce::Point<float> centre { 13.0f, 13.0f };
};

TEST_F (DotSwitchTest, PressFlipsAtOnceInsideOneGesture)
{
    // The recorder must exist before the first press, or the opening gesture event would be
    // missed.
    HostRecorder host (processor);
    MouseScript mouse (dotSwitch);

    mouse.press (centre);
    EXPECT_TRUE (isOn()) << "the switch flips on the press, not on the release";
    mouse.release();

    EXPECT_EQ (host.describe(), "begin TimeSync, value TimeSync 1.000000, end TimeSync");
}

TEST_F (DotSwitchTest, DoubleClickLeavesItAsItWas)
{
    HostRecorder host (processor);
    MouseScript mouse (dotSwitch);

    // The click count rises to 2 on the second press, as in a real double click. Each press flips
    // the switch in a complete gesture of its own, so the value goes to 1 and back to 0.
    mouse.press (centre, {}, 1);
    mouse.release();
    mouse.press (centre, {}, 2);
    mouse.release();

    EXPECT_FALSE (isOn());
    EXPECT_EQ (host.describe(), "begin TimeSync, value TimeSync 1.000000, end TimeSync, "
                                "begin TimeSync, value TimeSync 0.000000, end TimeSync");
}

TEST_F (DotSwitchTest, DraggingAwayChangesNothingMore)
{
    HostRecorder host (processor);
    MouseScript mouse (dotSwitch);

    mouse.press (centre);
    // Far outside the 26 by 26 bounds: neither leaving the switch nor releasing there may undo the
    // flip or send a second value.
    mouse.dragTo ({ 200.0f, -80.0f });
    mouse.release();

    EXPECT_TRUE (isOn());
    EXPECT_EQ (host.count (HostEvent::Kind::value), 1) << host.describe();
}

TEST_F (DotSwitchTest, UnknownParameterStaysARingAndSendsNothing)
{
    Kelmarund_DotSwitch unbound (tree, "NoSuchParameter");
    unbound.setBounds (0, 0, 26, 26);
    HostRecorder host (processor);
    MouseScript mouse (unbound);

    mouse.press (centre);
    mouse.release();

    EXPECT_TRUE (host.events.empty()) << host.describe();
    // An empty centre means only the ring is drawn, as in the off state.
    EXPECT_EQ (alphaAt (render (unbound, "unbound"), 13, 13), 0);
}

TEST_F (DotSwitchTest, RingWhenOffDotWhenOnSameCircleWhenTaller)
{
    dotSwitch.setColour (kelmarund::switchColourId, kelmarund::Colours::blue);
    const auto off = render (dotSwitch, "off");
    setValue (kParameter_TimeSync, 1.0f); // as automation: the switch follows
    const auto on = render (dotSwitch, "on");

    // The 15-pixel circle in the square from 5.5 to 20.5, stroke 2.
    expectPixels (off, { { 13, 5, true }, { 5, 13, true }, { 20, 13, true }, { 13, 20, true }, { 13, 13, false }, { 2, 2, false }, { 23, 13, false } }, "off");
    // The centre tells the states apart: empty when off, filled when on. The outline pixel (13, 5)
    // is drawn in both.
    expectPixels (on, { { 13, 5, true }, { 13, 13, true }, { 10, 10, true }, { 2, 2, false }, { 23, 13, false } }, "on");
    EXPECT_TRUE (hasColour (on, 13, 13, kelmarund::Colours::blue));

    Kelmarund_DotSwitch taller (tree, kParameter_TimeSync);
    taller.setBounds (0, 0, 26, 40);
    taller.setColour (kelmarund::switchColourId, kelmarund::Colours::blue);
    const auto tall = render (taller, "26x40");

    // The circle is placed in the top 26 by 26 square and not centred in the full height, so rows
    // 0 to 25 match the square switch and the 14 rows below stay transparent.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ (tall.getPixelAt (x, y), y < 26 ? on.getPixelAt (x, y) : juce::Colour()) << x << ", " << y;
}

//==============================================================================
struct LabelCase
{
    const char* id;
    float value;
};

void PrintTo (const LabelCase& c, std::ostream* os)
{
    *os << c.id << " at " << c.value;
}

using ValueLabel = testkit::CaseTest<LabelCase, ProcessorTest>;

TEST_P (ValueLabel, ShowsTheParameterOwnValueText)
{
    const auto& c = GetParam();
    auto& p = parameter (c.id);
    // Set before the label exists, so the constructor has to read the current value and can't
    // depend on a change arriving later.
    setValue (c.id, c.value);

    // Shown by the time the constructor returns, with no message loop turn.
    Kelmarund_Label label (tree, c.id);
    EXPECT_EQ (label.getText(), p.getText (p.getValue(), 100));

    // And it follows later changes.
    setValue (c.id, p.convertFrom0to1 (0.5f));
    // setValue takes the parameter's own units, so the midpoint is converted out above and back to
    // 0.5 inside it.
    EXPECT_EQ (label.getText(), p.getText (0.5f, 100));
    // Two empty strings would satisfy the comparison above.
    EXPECT_FALSE (label.getText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P (Parameters, ValueLabel, ::testing::Values (LabelCase { "Time", 480.0f }, LabelCase { "TimeNumerator", 3.0f }, LabelCase { "Buffer", 2.0f }, LabelCase { "LowPass", 7.0f }, LabelCase { "Quality", 0.0f }, LabelCase { "Feedback", -35.0f }, LabelCase { "ModDepth", 0.0f }, LabelCase { "ModStereo", 90.0f }, LabelCase { "Output", 200.0f }), testkit::ByDescription());

TEST_F (ProcessorTest, ValueLabelIsReadOnlyWithItsDefaults)
{
    Kelmarund_Label label (tree, kelmarund::kParameter_Mix);

    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());
    // Compares typeface and height separately, each with the shared label font.
    EXPECT_EQ (label.getFont().getTypefacePtr(), kelmarund::Fonts::label().getTypefacePtr());
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), kelmarund::Fonts::label().getHeight());
    EXPECT_EQ (label.findColour (juce::Label::textColourId), kelmarund::Colours::white);
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));

    Kelmarund_Label unbound (tree, "NoSuchParameter");
    EXPECT_TRUE (unbound.getText().isEmpty());
}
} // namespace
