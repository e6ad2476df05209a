/*
 * Checks the editor panel against a written-out table, then its texts, knob flags and visibility
 * swaps. The parameterised test sets the two sync parameters before it builds the editor, so it
 * covers the state the panel opens in. It walks the table by index, which makes a row's position
 * the expected z-order as well. The second test opens the editor first and changes the parameters
 * afterwards, which covers the live swap. A child added to, removed from or moved within the panel
 * needs the same change in the table, or the count or order check fails.
 */
#include "PanelTestSupport.h"

#include "core/ParameterIds.h"
#include "editor/Colours.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

using namespace kelmarund;
using paneltest::panelOf;

namespace
{
// The condition under which a child is visible. The two switches are independent, so a time value
// ignores modSync and a mod value ignores timeSync. Controls that swap share their bounds:
// timeKnob and timeRatioKnob both sit at { 36, 214, 66, 66 }, and their opposite conditions mean
// that they are not expected together.
enum class Shown
{
    always,
    timeSyncOn,
    timeSyncOff,
    modSyncOn,
    modSyncOff
};

// One row of the table, filled in field order. MEMBER and BAR each supply the first two fields at
// once, so name and member must stay first and in this order.
struct Expected
{
    const char* name;
    // Looks the child up in the panel it is given. The table outlives a single test case while the
    // editor does not, so a stored reference would dangle as soon as the first editor was
    // destroyed.
    std::function<juce::Component&(Kelmarund_Editor&)> member;
    juce::Rectangle<int> bounds;
    Shown shown;
    // Looked up with findColour, which falls back to the look-and-feel when the component has no
    // colour of its own under this id.
    int colourId;
    juce::Colour colour;
};

// clang-format off
#define MEMBER(m) #m, [] (Kelmarund_Editor& p) -> juce::Component& { return p.m; }
// Expands to two initialisers, so BAR (saveButton) gives the name "saveButton" and a lambda
// returning p.presetController.saveButton. These buttons are members of the controller, yet the
// z-order check expects them to be direct children of the panel.
#define BAR(m) #m, [] (Kelmarund_Editor& p) -> juce::Component& { return p.presetController.m; }

const auto text = juce::Label::textColourId;

// Every child of the panel in the order it is added (back to front), with its logical bounds,
// when it is shown and one colour its owner sets.
const std::vector<Expected>& expectedChildren()
{
    // Built on the first call and shared by later ones. Row order is part of the expectation:
    // index 0 is the backmost child, and a later row lies in front of an earlier one. That is why
    // bufferDisplay comes before bufferKnob, which covers it.
    static const std::vector<Expected> table {
        { BAR (presetNameButton), { 150, 15, 289, 20 }, Shown::always, buttonNormalColourId, Colours::white },
        { BAR (previousButton), { 478, 16, 20, 20 }, Shown::always, buttonDownColourId, Colours::grey },
        { BAR (nextButton), { 503, 16, 20, 20 }, Shown::always, buttonNormalColourId, Colours::white },
        { BAR (loadButton), { 528, 16, 20, 20 }, Shown::always, buttonNormalColourId, Colours::white },
        { BAR (saveButton), { 555, 16, 20, 20 }, Shown::always, buttonNormalColourId, Colours::white },
        { MEMBER (scaleDownButton), { 0, 0, 20, 20 }, Shown::always, buttonNormalColourId, Colours::grey },
        { MEMBER (scaleUpButton), { 569, 410, 20, 20 }, Shown::always, buttonDownColourId, Colours::white },
        { MEMBER (titleLabel), { 15, 15, 150, 20 }, Shown::always, text, Colours::grey },
        { MEMBER (canvas), { 25, 68, 539, 120 }, Shown::always, displayColourId, Colours::blue },
        { MEMBER (timeKnob), { 36, 214, 66, 66 }, Shown::timeSyncOff, knobColourId, Colours::blue },
        { MEMBER (timeLabel), { 36, 274, 66, 20 }, Shown::timeSyncOff, text, Colours::blue },
        { MEMBER (timeReadout), { 36, 288, 66, 20 }, Shown::timeSyncOff, text, Colours::blue },
        { MEMBER (timeRatioKnob), { 36, 214, 66, 66 }, Shown::timeSyncOn, knobColourId, Colours::blue },
        { MEMBER (timeRatioLabel), { 36, 274, 66, 20 }, Shown::timeSyncOn, text, Colours::blue },
        { MEMBER (timeTempoLabel), { 36, 288, 66, 20 }, Shown::timeSyncOn, text, Colours::blue },
        { MEMBER (timeSyncSwitch), { 117, 234, 26, 26 }, Shown::always, switchColourId, Colours::blue },
        { MEMBER (timeSyncLabel), { 97, 274, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (bufferDisplay), { 175, 234, 34, 26 }, Shown::always, displayColourId, Colours::blue },
        { MEMBER (bufferKnob), { 159, 214, 66, 66 }, Shown::always, knobPointerColourId, Colours::background },
        { MEMBER (bufferLabel), { 159, 274, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (bufferReadout), { 159, 288, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (filterDisplay), { 257, 237, 34, 20 }, Shown::always, displayColourId, Colours::blue },
        { MEMBER (lowPassKnob), { 241, 214, 66, 66 }, Shown::always, knobColourId, Colours::blue },
        { MEMBER (lowPassLabel), { 241, 274, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (lowPassReadout), { 241, 288, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (highPassKnob), { 323, 214, 66, 66 }, Shown::always, knobColourId, Colours::blue },
        { MEMBER (highPassLabel), { 323, 274, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (highPassReadout), { 323, 288, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (waveformDisplay), { 418, 235, 40, 22 }, Shown::always, displayColourId, Colours::blue },
        { MEMBER (qualityKnob), { 405, 214, 66, 66 }, Shown::always, knobColourId, Colours::blue },
        { MEMBER (qualityLabel), { 405, 274, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (qualityReadout), { 405, 288, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (feedbackKnob), { 487, 214, 66, 66 }, Shown::always, knobColourId, Colours::blue },
        { MEMBER (feedbackLabel), { 487, 274, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (feedbackReadout), { 487, 288, 66, 20 }, Shown::always, text, Colours::blue },
        { MEMBER (modDepthKnob), { 36, 310, 66, 66 }, Shown::always, knobColourId, Colours::yellow },
        { MEMBER (modDepthLabel), { 36, 370, 66, 20 }, Shown::always, text, Colours::yellow },
        { MEMBER (modDepthReadout), { 36, 384, 66, 20 }, Shown::always, text, Colours::yellow },
        { MEMBER (connector), { 30, 245, 9, 100 }, Shown::always, displayDimColourId, Colours::darkYellow },
        { MEMBER (modSyncSwitch), { 117, 330, 26, 26 }, Shown::always, switchColourId, Colours::yellow },
        { MEMBER (modSyncLabel), { 97, 370, 66, 20 }, Shown::always, text, Colours::yellow },
        { MEMBER (modFrequencyKnob), { 159, 310, 66, 66 }, Shown::modSyncOff, knobColourId, Colours::yellow },
        { MEMBER (modFrequencyLabel), { 159, 370, 66, 20 }, Shown::modSyncOff, text, Colours::yellow },
        { MEMBER (modFrequencyReadout), { 159, 384, 66, 20 }, Shown::modSyncOff, text, Colours::yellow },
        { MEMBER (modRateRatioKnob), { 159, 310, 66, 66 }, Shown::modSyncOn, knobColourId, Colours::yellow },
        { MEMBER (modRateRatioLabel), { 159, 370, 66, 20 }, Shown::modSyncOn, text, Colours::yellow },
        { MEMBER (modRateTempoLabel), { 159, 384, 66, 20 }, Shown::modSyncOn, text, Colours::yellow },
        { MEMBER (modChaosKnob), { 241, 310, 66, 66 }, Shown::always, knobColourId, Colours::yellow },
        { MEMBER (modChaosLabel), { 241, 370, 66, 20 }, Shown::always, text, Colours::yellow },
        { MEMBER (modChaosReadout), { 241, 384, 66, 20 }, Shown::always, text, Colours::yellow },
        { MEMBER (modStereoKnob), { 323, 310, 66, 66 }, Shown::always, knobColourId, Colours::yellow },
        { MEMBER (modStereoLabel), { 323, 370, 66, 20 }, Shown::always, text, Colours::yellow },
        { MEMBER (modStereoReadout), { 323, 384, 66, 20 }, Shown::always, text, Colours::yellow },
        { MEMBER (outputKnob), { 405, 310, 66, 66 }, Shown::always, knobColourId, Colours::red },
        { MEMBER (outputLabel), { 405, 370, 66, 20 }, Shown::always, text, Colours::red },
        { MEMBER (outputReadout), { 405, 384, 66, 20 }, Shown::always, text, Colours::red },
        { MEMBER (mixKnob), { 487, 310, 66, 66 }, Shown::always, knobColourId, Colours::red },
        { MEMBER (mixLabel), { 487, 370, 66, 20 }, Shown::always, text, Colours::red },
        { MEMBER (mixReadout), { 487, 384, 66, 20 }, Shown::always, text, Colours::red },
    };

    return table;
}

#undef MEMBER
#undef BAR
// clang-format on

bool expectedVisible (Shown shown, bool timeSync, bool modSync)
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // here when Shown gains one. With timeSync on and modSync off, for example, the timeSyncOn and
    // modSyncOff rows are expected visible and the timeSyncOff and modSyncOn rows hidden.
    switch (shown)
    {
        case Shown::always:
            return true;
        case Shown::timeSyncOn:
            return timeSync;
        case Shown::timeSyncOff:
            return ! timeSync;
        case Shown::modSyncOn:
            return modSync;
        case Shown::modSyncOff:
            return ! modSync;
    }

    // Not reached for the five named values; it gives the function a result on the path after the
    // switch.
    return false;
}

// The switch settings of one test case, in force before the editor is made.
struct SyncState
{
    bool timeSync;
    bool modSync;
};

// GoogleTest builds a fresh fixture for each case, so parameter values set in one do not carry
// over to the next.
class PanelLayout : public ::testing::TestWithParam<SyncState>
{
protected:
    // Declared before the processor, so it is constructed first and destroyed last, and the
    // processor lives entirely within the temporary home.
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
};
} // namespace

TEST_P (PanelLayout, EveryChildInItsPlaceOrderAndColourWithTheSwitchesAtOpening)
{
    const auto state = GetParam();
    // Both switches must be set before the editor is built, or the test would check a later swap
    // instead of the visibility chosen at opening.
    paneltest::setParameter (processor, kParameter_TimeSync, state.timeSync ? 1.0f : 0.0f);
    paneltest::setParameter (processor, kParameter_ModSync, state.modSync ? 1.0f : 0.0f);

    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);
    const auto& table = expectedChildren();

    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 589, 430));
    // Stops the test on a wrong count, because one extra or missing child shifts the indices after
    // it and would bury the cause under a run of failures.
    ASSERT_EQ (panel.getNumChildComponents(), (int) table.size());

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& expected = table[i];
        auto& member = expected.member (panel);
        SCOPED_TRACE (expected.name);

        // Compares addresses, so it must be the very same object and not just one that looks
        // alike.
        EXPECT_EQ (panel.getChildComponent ((int) i), &member) << "z-order position " << i;
        EXPECT_EQ (member.getBounds(), expected.bounds);
        // isVisible reads the component's own flag and not whether it is on screen, so this works
        // although the editor is never put on the desktop.
        EXPECT_EQ (member.isVisible(), expectedVisible (expected.shown, state.timeSync, state.modSync));
        EXPECT_EQ (member.findColour (expected.colourId), expected.colour);
    }
}

namespace
{
// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as SyncState. For { true, false } it writes time_sync_on_mod_sync_off, which keeps to characters
// that are allowed in a test name.
void PrintTo (const SyncState& s, std::ostream* os)
{
    *os << "time_sync_" << (s.timeSync ? "on" : "off") << "_mod_sync_" << (s.modSync ? "on" : "off");
}
} // namespace

// The four combinations of two switches, so a control that followed the wrong switch would fail in
// at least one of them.
INSTANTIATE_TEST_SUITE_P (SyncSwitches, PanelLayout, ::testing::Values (SyncState { false, false }, SyncState { true, true }, SyncState { true, false }, SyncState { false, true }), testkit::ByDescription());

TEST (PanelContent, TextsFlagsAndTheSwapsBothWays)
{
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);

    // The version number is part of the literal, so this line has to change together with the
    // panel's title.
    EXPECT_EQ (panel.titleLabel.getText(), "Brannox 1.0.1");
    EXPECT_EQ (panel.timeLabel.getText(), "Time");
    EXPECT_EQ (panel.timeRatioLabel.getText(), "Ratio");
    EXPECT_EQ (panel.modRateRatioLabel.getText(), "Rate");
    EXPECT_EQ (panel.lowPassLabel.getText(), "Low Pass");
    EXPECT_EQ (panel.modSyncLabel.getText(), "Sync");
    // The expected text comes from the parameter, so its default or formatting can change without
    // an edit here.
    auto* time = processor.getValueTreeState().getParameter (kParameter_Time);
    EXPECT_EQ (panel.timeReadout.getText(), time->getText (time->getValue(), 100));
    // Two empty strings would also pass the comparison above.
    EXPECT_TRUE (panel.timeReadout.getText().isNotEmpty());

    // These are the knobs with a picture inside them: bufferDisplay at { 175, 234, 34, 26 } lies
    // within bufferKnob at { 159, 214, 66, 66 }.
    for (auto* knob : { &panel.bufferKnob, &panel.lowPassKnob, &panel.qualityKnob })
        EXPECT_TRUE (knob->ringOnly && knob->stepped && ! knob->showCentreMark);

    for (auto* knob : { &panel.feedbackKnob, &panel.modDepthKnob, &panel.modStereoKnob })
        EXPECT_TRUE (knob->showCentreMark && ! knob->ringOnly && ! knob->stepped);

    // Expecting false from the combined "or" requires that none of the three flags is set.
    for (auto* knob : { &panel.timeKnob, &panel.highPassKnob, &panel.modFrequencyKnob, &panel.modChaosKnob, &panel.outputKnob, &panel.mixKnob })
        EXPECT_FALSE (knob->showCentreMark || knob->ringOnly || knob->stepped);

    // A switch pressed on the message thread swaps at once, both ways.
    paneltest::setParameter (processor, kParameter_TimeSync, 1.0f);
    // No messages are pumped between the change and these checks, so an update posted for later
    // would fail them.
    EXPECT_TRUE (panel.timeRatioKnob.isVisible());
    EXPECT_FALSE (panel.timeKnob.isVisible() || panel.timeLabel.isVisible() || panel.timeReadout.isVisible());
    // The modulation controls must not follow the time switch.
    EXPECT_TRUE (panel.modFrequencyKnob.isVisible());

    // One switch goes on while the other goes off, so a swap that disturbed the other group would
    // show in the checks below.
    paneltest::setParameter (processor, kParameter_ModSync, 1.0f);
    paneltest::setParameter (processor, kParameter_TimeSync, 0.0f);
    EXPECT_TRUE (panel.timeKnob.isVisible() && panel.timeLabel.isVisible() && panel.timeReadout.isVisible());
    EXPECT_FALSE (panel.timeRatioKnob.isVisible() || panel.timeTempoLabel.isVisible());
    EXPECT_TRUE (panel.modRateRatioKnob.isVisible() && panel.modRateTempoLabel.isVisible());
    EXPECT_FALSE (panel.modFrequencyReadout.isVisible());
}
