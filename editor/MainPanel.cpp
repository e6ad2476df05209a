/*
 * Builds the control surface, keeps its tempo text and level display current and handles the scale
 * buttons. The constructor lays everything out in unscaled logical coordinates, largely from a
 * table whose order is also the stacking order, then sets which synced or free controls show and
 * starts the timer. From then on each tick copies the processor's tempo and levels into the labels
 * and the canvas. A scale click changes the shared size record, resizes the component it names and
 * stores the scale as a preference.
 */
#include "MainPanel.h"

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "core/ProductConstants.h"
#include "editor/Colours.h"
#include "editor/Fonts.h"
#include "editor/PanelPlace.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace kelmarund
{
namespace
{
    constexpr int kTimerIntervalMs = 16;

    // Positions that follow the logical size, in single precision and truncated.
    int fromEdge (int extent, float distance) noexcept
    {
        // The cast drops any fraction: a height of 400 and a distance of 216 give 184.
        return (int) ((float) extent - distance);
    }

    // Shows the synchronised control and its labels and hides the free ones (on), or the reverse.
    void showSyncedGroup (std::initializer_list<juce::Component*> synced, std::initializer_list<juce::Component*> free, bool on)
    {
        // The two lists get opposite visibility, so of two controls placed on the same spot just
        // one shows.
        for (auto* component : synced)
            component->setVisible (on);

        for (auto* component : free)
            component->setVisible (! on);
    }
} // namespace

bool isSwitchOn (float value) noexcept
{
    // NaN compares unequal to 0, so without the second test it would count as on.
    return value != 0.0f && ! std::isnan (value);
}

// The parameters reference is declared ahead of the children, whose default initialisers bind to
// it, so it must stay before them in the class. The info record is kept by address and has to
// outlive this editor.
Kelmarund_Editor::Kelmarund_Editor (KelmarundTemplateAudioProcessor& processor, Kelmarund_EditorInfo& info)
    : parameters (processor.getValueTreeState())
    , preferenceManager (processor.getPreferenceManager())
    , pluginProcessor (processor)
    , editorInfo (&info)
    , presetController (*this, processor.getPresetManager(), info.width)
{
    const auto width = info.width;
    const auto height = info.height;
    const auto delayRowY = fromEdge (height, 216.0f);
    const auto modRowY = fromEdge (height, 120.0f);
    const auto blue = Colours::blue;
    const auto yellow = Colours::yellow;
    const auto red = Colours::red;

    // Top strip. The preset bar's buttons were added by its constructor and lie at the back.
    addScaleButton (scaleDownButton, 0, 0, 0);
    addScaleButton (scaleUpButton, fromEdge (width, 20.0f), fromEdge (height, 20.0f), 1);

    titleLabel.setBounds (15, 15, 150, 20);
    titleLabel.setText (kProductName + " " + kProductVersion, juce::dontSendNotification);
    titleLabel.setFont (Fonts::title());
    titleLabel.setJustificationType (juce::Justification::left);
    titleLabel.setColour (juce::Label::textColourId, Colours::grey);
    addAndMakeVisible (titleLabel);

    canvas.setBounds (25, 68, fromEdge (width, 50.0f), 120);
    canvas.setColour (displayColourId, blue);
    addAndMakeVisible (canvas);

    // The control rows, back to front. Each picture goes in before its ring-only knob, so the knob
    // in front takes the drags that start over the picture.
    using Look = PanelPlace::Look;
    // An entry just describes a place; nothing is positioned until the loop below runs. The free
    // and synced controls of a pair share one position, for example x 36 for both time controls.
    const PanelPlace places[] = {
        PanelPlace::knob (timeKnob, 36, delayRowY, blue, timeLabel, "Time", timeReadout),
        PanelPlace::ratioKnob (timeRatioKnob, 36, delayRowY, blue, timeRatioLabel, "Ratio", timeTempoLabel),
        PanelPlace::syncSwitch (timeSyncSwitch, 117, fromEdge (height, 196.0f), blue, timeSyncLabel),
        PanelPlace::picture (bufferDisplay, { 175, fromEdge (height, 196.0f), 34, 26 }, blue),
        PanelPlace::knob (bufferKnob, 159, delayRowY, blue, bufferLabel, "Buffer", bufferReadout, Look::ringStepped),
        PanelPlace::picture (filterDisplay, { 257, fromEdge (height, 193.0f), 34, 20 }, blue),
        PanelPlace::knob (lowPassKnob, 241, delayRowY, blue, lowPassLabel, "Low Pass", lowPassReadout, Look::ringStepped),
        PanelPlace::knob (highPassKnob, 323, delayRowY, blue, highPassLabel, "High Pass", highPassReadout),
        PanelPlace::picture (waveformDisplay, { 418, fromEdge (height, 195.0f), 40, 22 }, blue),
        PanelPlace::knob (qualityKnob, 405, delayRowY, blue, qualityLabel, "Quality", qualityReadout, Look::ringStepped),
        PanelPlace::knob (feedbackKnob, 487, delayRowY, blue, feedbackLabel, "Feedback", feedbackReadout, Look::centreMark),

        PanelPlace::knob (modDepthKnob, 36, modRowY, yellow, modDepthLabel, "Depth", modDepthReadout, Look::centreMark),
        PanelPlace::picture (connector, { 30, fromEdge (height, 185.0f), 9, 100 }, yellow),
        PanelPlace::syncSwitch (modSyncSwitch, 117, fromEdge (height, 100.0f), yellow, modSyncLabel),
        PanelPlace::knob (modFrequencyKnob, 159, modRowY, yellow, modFrequencyLabel, "Frequency", modFrequencyReadout),
        PanelPlace::ratioKnob (modRateRatioKnob, 159, modRowY, yellow, modRateRatioLabel, "Rate", modRateTempoLabel),
        PanelPlace::knob (modChaosKnob, 241, modRowY, yellow, modChaosLabel, "Chaos", modChaosReadout),
        PanelPlace::knob (modStereoKnob, 323, modRowY, yellow, modStereoLabel, "Stereo", modStereoReadout, Look::centreMark),
        PanelPlace::knob (outputKnob, 405, modRowY, red, outputLabel, "Output", outputReadout),
        PanelPlace::knob (mixKnob, 487, modRowY, red, mixLabel, "Mix", mixReadout),
    };

    // The bracket dims while there is no modulation.
    connector.setColour (displayDimColourId, Colours::darkYellow);

    // Adding in table order sets the stacking, later entries in front. Knobs go in visible and
    // ratio knobs hidden, which is the free state until the two swaps below run.
    for (const auto& place : places)
        place.addTo (*this);

    // The switches' state at opening, before any change notification can arrive.
    applyTimeSyncSwap (isSwitchOn (parameters.getParameter (kParameter_TimeSync)->getValue()));
    applyModSyncSwap (isSwitchOn (parameters.getParameter (kParameter_ModSync)->getValue()));

    // Started last, so the first tick finds the labels and the canvas in place.
    startTimer (kTimerIntervalMs);
}

Kelmarund_Editor::~Kelmarund_Editor()
{
    // Ends the ticks and button callbacks before the members they use are destroyed.
    stopTimer();
    scaleUpButton.removeListener (this);
    scaleDownButton.removeListener (this);
}

void Kelmarund_Editor::addScaleButton (Kelmarund_ShapeButton& button, int x, int y, int shape)
{
    button.setBounds (x, y, 20, 20);
    button.setShape (shape);
    button.setColour (buttonNormalColourId, Colours::grey);
    button.setColour (buttonDownColourId, Colours::white);
    button.addListener (this);
    addAndMakeVisible (button);
}

void Kelmarund_Editor::applyTimeSyncSwap (bool on)
{
    showSyncedGroup ({ &timeRatioKnob, &timeRatioLabel, &timeTempoLabel }, { &timeKnob, &timeLabel, &timeReadout }, on);
}

void Kelmarund_Editor::applyModSyncSwap (bool on)
{
    showSyncedGroup ({ &modRateRatioKnob, &modRateRatioLabel, &modRateTempoLabel }, { &modFrequencyKnob, &modFrequencyLabel, &modFrequencyReadout }, on);
}

void Kelmarund_Editor::buttonClicked (juce::Button* button)
{
    // For a button that is neither of the two, newScale stays as it is and the same scale is
    // limited, applied and stored again.
    auto& info = *editorInfo;
    auto newScale = info.scale;

    if (button == &scaleDownButton)
        newScale = info.scale - info.scaleStep;

    if (button == &scaleUpButton)
        newScale = info.scale + info.scaleStep;

    // Limited before it is stored, so the resize and the preference both see the final value: a
    // step of 0.25 from 1.9 with a maximum of 2 gives 2.
    info.scale = clampEditorScale (info, newScale);
    applyEditorScale (info);
    preferenceManager.setPreference ("EditorScale", (double) info.scale);
}

void Kelmarund_Editor::timerCallback()
{
    // Loaded once, so the comparison and the text use the same tempo.
    const auto bpm = pluginProcessor.currentBpm.load();

    // Ordered comparison: a tempo that is not a number leaves the text as it is.
    if (bpm < lastBpm || bpm > lastBpm)
    {
        // lastBpm starts at 0, so no text is set here until a tempo other than 0 arrives; a tempo
        // of 120 then reads 120.00 BPM.
        lastBpm = bpm;
        const auto text = juce::String ((double) bpm, 2) + " BPM";
        timeTempoLabel.setText (text, juce::dontSendNotification);
        modRateTempoLabel.setText (text, juce::dontSendNotification);
    }

    // The arrays have no initial values; this loop fills every element on each tick before the
    // canvas reads them.
    for (size_t i = 0; i < leftLevels.size(); ++i)
    {
        leftLevels[i] = pluginProcessor.waveformLeft[i].load();
        rightLevels[i] = pluginProcessor.waveformRight[i].load();
    }

    // Repaints only the dots that look different: in silence, or with the host stopped, nothing.
    canvas.setLevels (leftLevels.data(), rightLevels.data());
}
} // namespace kelmarund
