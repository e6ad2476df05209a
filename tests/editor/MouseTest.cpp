/*
 * Drives the panel with mouse events sent through the window's peer, so hit testing, z-order and
 * scaling take part as they would for a real pointer. One test drags from the pictures that lie
 * inside three knobs. The other compares snapshots of the parameter values around a drag or click
 * and expects a change in just the one that belongs to the control. Its order matters, because the
 * ratio controls stay hidden until the switches have been clicked.
 */
#include "PanelTestSupport.h"

#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kelmarund;
using paneltest::panelOf;

TEST (PanelMouse, ADragStartingOverASettingPictureMovesTheKnobAroundIt)
{
    testkit::ScopedTemporaryHome home;
    // Stored before the processor and the editor are constructed, so it is in place when they
    // start.
    home.writeStoredScale ("1.4"); // through the transform, not just in logical pixels

    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);
    // Gives the editor its peer, which PeerMouse dereferences in its constructor.
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& panel = panelOf (editor);
    paneltest::PeerMouse mouse (editor);

    // Holds references, since components cannot be copied. The list of cases is a temporary, but
    // it lives until the loop ends.
    struct Case
    {
        juce::Component& picture;
        juce::Component& knob;
        juce::String parameterID;
    };

    for (auto& [picture, knob, parameterID] : { Case { panel.bufferDisplay, panel.bufferKnob, kParameter_Buffer },
             Case { panel.filterDisplay, panel.lowPassKnob, kParameter_LowPass },
             Case { panel.waveformDisplay, panel.qualityKnob, kParameter_Quality } })
    {
        SCOPED_TRACE (parameterID);
        const auto centre = picture.getBounds().getCentre();
        // getComponentAt picks the frontmost component that accepts the point, so this fails if
        // the picture takes the mouse from the knob.
        EXPECT_EQ (panel.getComponentAt (centre), &knob);

        auto* parameter = processor.getValueTreeState().getParameter (parameterID);
        const auto before = parameter->getValue();
        // Converts from the panel's logical coordinates to the editor's, which is where the scale
        // comes in.
        auto position = editor.getLocalPoint (&panel, centre.toFloat());

        // Downwards: every default here is above the lowest choice.
        mouse.press (position);

        // Forty steps of 2 make 80 window pixels, about 57 logical ones at a scale of 1.4.
        for (int i = 0; i < 40; ++i)
            mouse.dragTo (position += { 0.0f, 2.0f });

        mouse.release();
        EXPECT_LT (parameter->getValue(), before);
    }
}

namespace
{
/** Every parameter's normalised value, by identifier. */
std::map<juce::String, float> snapshotOf (KelmarundTemplateAudioProcessor& processor)
{
    std::map<juce::String, float> values;

    // Parameters that are not a RangedAudioParameter are skipped.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->getParameterID()] = ranged->getValue();

    return values;
}

// Lists the identifiers whose values differ, in the map's key order. Both maps must hold the same
// identifiers, as at() throws on one missing from before. The exact float comparison suits values
// that are merely read back.
std::vector<juce::String> changedBetween (const std::map<juce::String, float>& before,
    const std::map<juce::String, float>& after)
{
    std::vector<juce::String> changed;

    for (const auto& [id, value] : after)
        if (before.at (id) != value)
            changed.push_back (id);

    return changed;
}
} // namespace

TEST (PanelMouse, EachControlMovesItsOwnParameterAndNoOther)
{
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& panel = panelOf (editor);
    paneltest::PeerMouse mouse (editor);

    // Presses at mid-width and at height y, then drags 100 pixels up or down. The height matters
    // for the ratio knobs, where it selects the parameter.
    const auto dragOn = [&] (juce::Component& control, float y, const juce::String& parameterID)
    {
        SCOPED_TRACE (parameterID);
        // A failed ASSERT leaves just this lambda, so the test goes on with the next control.
        ASSERT_TRUE (control.isVisible());
        auto* parameter = processor.getValueTreeState().getParameter (parameterID);
        // Screen y grows downwards, so -2 drags up and raises the value. A value already at 1.0
        // could not rise and would show no change.
        const auto step = parameter->getValue() >= 1.0f ? 2.0f : -2.0f; // away from the end it is at
        const auto before = snapshotOf (processor);
        auto position = editor.getLocalPoint (&control, juce::Point<float> ((float) control.getWidth() / 2.0f, y));

        mouse.press (position);

        for (int i = 0; i < 50; ++i)
            mouse.dragTo (position += { 0.0f, step });

        mouse.release();
        // An empty list means that the control moved nothing, and a longer one that it also moved
        // a parameter of another control.
        EXPECT_EQ (changedBetween (before, snapshotOf (processor)), std::vector<juce::String> { parameterID });
    };

    // Meant for a switch that is off: a click on one already on would turn it off and fail the
    // final check.
    const auto clickOn = [&] (juce::Component& control, const juce::String& parameterID)
    {
        SCOPED_TRACE (parameterID);
        const auto before = snapshotOf (processor);
        mouse.click (editor.getLocalPoint (&control, control.getLocalBounds().getCentre().toFloat()));
        EXPECT_EQ (changedBetween (before, snapshotOf (processor)), std::vector<juce::String> { parameterID });
        EXPECT_EQ (processor.getValueTreeState().getParameter (parameterID)->getValue(), 1.0f);
    };

    const std::vector<std::pair<juce::Component*, juce::String>> knobs {
        { &panel.timeKnob, kParameter_Time },
        { &panel.bufferKnob, kParameter_Buffer },
        { &panel.lowPassKnob, kParameter_LowPass },
        { &panel.highPassKnob, kParameter_HighPass },
        { &panel.qualityKnob, kParameter_Quality },
        { &panel.feedbackKnob, kParameter_Feedback },
        { &panel.modDepthKnob, kParameter_ModDepth },
        { &panel.modFrequencyKnob, kParameter_ModFrequency },
        { &panel.modChaosKnob, kParameter_ModChaos },
        { &panel.modStereoKnob, kParameter_ModStereo },
        { &panel.outputKnob, kParameter_Output },
        { &panel.mixKnob, kParameter_Mix },
    };

    // The layout table gives these knobs a height of 66, so 33 starts the drag at the centre.
    for (auto& [knob, parameterID] : knobs)
        dragOn (*knob, 33.0f, parameterID);

    // The switches turn on and bring out the ratio controls, upper half numerator, lower half
    // denominator.
    clickOn (panel.timeSyncSwitch, kParameter_TimeSync);
    clickOn (panel.modSyncSwitch, kParameter_ModSync);
    // Heights 10 and 50 fall on either side of the middle, 33.
    dragOn (panel.timeRatioKnob, 10.0f, kParameter_TimeN);
    dragOn (panel.timeRatioKnob, 50.0f, kParameter_TimeD);
    dragOn (panel.modRateRatioKnob, 10.0f, kParameter_ModRateN);
    dragOn (panel.modRateRatioKnob, 50.0f, kParameter_ModRateD);

    // Every value label shows its own parameter's text.
    const std::vector<std::pair<juce::Label*, juce::String>> readouts {
        { &panel.timeReadout, kParameter_Time },
        { &panel.bufferReadout, kParameter_Buffer },
        { &panel.lowPassReadout, kParameter_LowPass },
        { &panel.highPassReadout, kParameter_HighPass },
        { &panel.qualityReadout, kParameter_Quality },
        { &panel.feedbackReadout, kParameter_Feedback },
        { &panel.modDepthReadout, kParameter_ModDepth },
        { &panel.modFrequencyReadout, kParameter_ModFrequency },
        { &panel.modChaosReadout, kParameter_ModChaos },
        { &panel.modStereoReadout, kParameter_ModStereo },
        { &panel.outputReadout, kParameter_Output },
        { &panel.mixReadout, kParameter_Mix },
    };

    // Runs after the drags, so the labels must have followed the changes. The time and modulation
    // frequency readouts are hidden by now, but their texts must still match.
    for (auto& [label, parameterID] : readouts)
    {
        auto* parameter = processor.getValueTreeState().getParameter (parameterID);
        EXPECT_EQ (label->getText(), parameter->getText (parameter->getValue(), 100)) << parameterID;
    }
}
