#include "MainPanel.h"

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "core/ProductConstants.h"
#include "editor/Colours.h"
#include "editor/Fonts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kelmarund
{
namespace
{
    constexpr int kControlSize = 66;
    constexpr int kSwitchSize = 26;
    constexpr int kLabelHeight = 20;
    constexpr int kNameLabelOffset = 60;
    constexpr int kValueLabelOffset = 74;
    constexpr int kTimerIntervalMs = 16;

    // Positions that follow the logical size, in single precision and truncated.
    int fromEdge (int extent, float distance) noexcept
    {
        return (int) ((float) extent - distance);
    }

    bool isOn (float value) noexcept
    {
        return value != 0.0f && ! std::isnan (value);
    }
} // namespace

Kelmarund_Editor::Kelmarund_Editor (KelmarundTemplateAudioProcessor& processor, Kelmarund_EditorInfo& info)
    : parameters (processor.getValueTreeState())
    , preferenceManager (processor.getPreferenceManager())
    , pluginProcessor (processor)
    , editorInfo (&info)
    , presetController (*this, processor.getPresetManager(), info.width)
    , timeKnob (parameters, kParameter_Time)
    , timeReadout (parameters, kParameter_Time)
    , timeRatioKnob (parameters, kParameter_TimeN, kParameter_TimeD)
    , timeSyncSwitch (parameters, kParameter_TimeSync)
    , bufferKnob (parameters, kParameter_Buffer)
    , bufferDisplay (parameters, kParameter_Buffer)
    , bufferReadout (parameters, kParameter_Buffer)
    , lowPassKnob (parameters, kParameter_LowPass)
    , filterDisplay (parameters, kParameter_LowPass)
    , lowPassReadout (parameters, kParameter_LowPass)
    , highPassKnob (parameters, kParameter_HighPass)
    , highPassReadout (parameters, kParameter_HighPass)
    , qualityKnob (parameters, kParameter_Quality)
    , waveformDisplay (parameters, kParameter_Quality)
    , qualityReadout (parameters, kParameter_Quality)
    , feedbackKnob (parameters, kParameter_Feedback)
    , feedbackReadout (parameters, kParameter_Feedback)
    , modDepthKnob (parameters, kParameter_ModDepth)
    , modDepthReadout (parameters, kParameter_ModDepth)
    , connector (parameters, kParameter_ModDepth)
    , modSyncSwitch (parameters, kParameter_ModSync)
    , modFrequencyKnob (parameters, kParameter_ModFrequency)
    , modFrequencyReadout (parameters, kParameter_ModFrequency)
    , modRateRatioKnob (parameters, kParameter_ModRateN, kParameter_ModRateD)
    , modChaosKnob (parameters, kParameter_ModChaos)
    , modChaosReadout (parameters, kParameter_ModChaos)
    , modStereoKnob (parameters, kParameter_ModStereo)
    , modStereoReadout (parameters, kParameter_ModStereo)
    , outputKnob (parameters, kParameter_Output)
    , outputReadout (parameters, kParameter_Output)
    , mixKnob (parameters, kParameter_Mix)
    , mixReadout (parameters, kParameter_Mix)
{
    const auto width = info.width;
    const auto height = info.height;
    const auto delayRowY = fromEdge (height, 216.0f);
    const auto modRowY = fromEdge (height, 120.0f);
    const auto blue = Colours::blue;
    const auto yellow = Colours::yellow;
    const auto red = Colours::red;

    // Top strip. The preset bar's buttons were added by its constructor and lie at the back.
    scaleDownButton.setBounds (0, 0, 20, 20);
    scaleDownButton.setShape (0);
    scaleDownButton.setColour (buttonNormalColourId, Colours::grey);
    scaleDownButton.setColour (buttonDownColourId, Colours::white);
    scaleDownButton.addListener (this);
    addAndMakeVisible (scaleDownButton);

    scaleUpButton.setBounds (fromEdge (width, 20.0f), fromEdge (height, 20.0f), 20, 20);
    scaleUpButton.setShape (1);
    scaleUpButton.setColour (buttonNormalColourId, Colours::grey);
    scaleUpButton.setColour (buttonDownColourId, Colours::white);
    scaleUpButton.addListener (this);
    addAndMakeVisible (scaleUpButton);

    titleLabel.setBounds (15, 15, 150, 20);
    titleLabel.setText (kProductName + " " + kProductVersion, juce::dontSendNotification);
    titleLabel.setFont (Fonts::title());
    titleLabel.setJustificationType (juce::Justification::left);
    titleLabel.setColour (juce::Label::textColourId, Colours::grey);
    addAndMakeVisible (titleLabel);

    canvas.setBounds (25, 68, fromEdge (width, 50.0f), 120);
    canvas.setColour (displayColourId, blue);
    addAndMakeVisible (canvas);

    // Delay row. Each picture goes in before its ring-only knob, so the knob in front takes the
    // drags that start over the picture.
    addControl (timeKnob, 36, delayRowY, blue, true);
    addNameLabel (timeLabel, timeKnob, "Time", blue, true);
    addValueLabel (timeReadout, timeKnob, blue);

    addControl (timeRatioKnob, 36, delayRowY, blue, false);
    addNameLabel (timeRatioLabel, timeRatioKnob, "Ratio", blue, false);
    addTempoLabel (timeTempoLabel, timeRatioKnob, blue);

    addSyncSwitch (timeSyncSwitch, timeSyncLabel, fromEdge (height, 196.0f), blue);

    addPicture (bufferDisplay, 175, fromEdge (height, 196.0f), 34, 26, blue);
    bufferKnob.ringOnly = true;
    bufferKnob.stepped = true;
    addControl (bufferKnob, 159, delayRowY, blue, true);
    addNameLabel (bufferLabel, bufferKnob, "Buffer", blue, true);
    addValueLabel (bufferReadout, bufferKnob, blue);

    addPicture (filterDisplay, 257, fromEdge (height, 193.0f), 34, 20, blue);
    lowPassKnob.ringOnly = true;
    lowPassKnob.stepped = true;
    addControl (lowPassKnob, 241, delayRowY, blue, true);
    addNameLabel (lowPassLabel, lowPassKnob, "Low Pass", blue, true);
    addValueLabel (lowPassReadout, lowPassKnob, blue);

    addControl (highPassKnob, 323, delayRowY, blue, true);
    addNameLabel (highPassLabel, highPassKnob, "High Pass", blue, true);
    addValueLabel (highPassReadout, highPassKnob, blue);

    addPicture (waveformDisplay, 418, fromEdge (height, 195.0f), 40, 22, blue);
    qualityKnob.ringOnly = true;
    qualityKnob.stepped = true;
    addControl (qualityKnob, 405, delayRowY, blue, true);
    addNameLabel (qualityLabel, qualityKnob, "Quality", blue, true);
    addValueLabel (qualityReadout, qualityKnob, blue);

    feedbackKnob.showCentreMark = true;
    addControl (feedbackKnob, 487, delayRowY, blue, true);
    addNameLabel (feedbackLabel, feedbackKnob, "Feedback", blue, true);
    addValueLabel (feedbackReadout, feedbackKnob, blue);

    // Modulation and output row.
    modDepthKnob.showCentreMark = true;
    addControl (modDepthKnob, 36, modRowY, yellow, true);
    addNameLabel (modDepthLabel, modDepthKnob, "Depth", yellow, true);
    addValueLabel (modDepthReadout, modDepthKnob, yellow);

    connector.setColour (displayDimColourId, Colours::darkYellow);
    addPicture (connector, 30, fromEdge (height, 185.0f), 9, 100, yellow);

    addSyncSwitch (modSyncSwitch, modSyncLabel, fromEdge (height, 100.0f), yellow);

    addControl (modFrequencyKnob, 159, modRowY, yellow, true);
    addNameLabel (modFrequencyLabel, modFrequencyKnob, "Frequency", yellow, true);
    addValueLabel (modFrequencyReadout, modFrequencyKnob, yellow);

    addControl (modRateRatioKnob, 159, modRowY, yellow, false);
    addNameLabel (modRateRatioLabel, modRateRatioKnob, "Rate", yellow, false);
    addTempoLabel (modRateTempoLabel, modRateRatioKnob, yellow);

    addControl (modChaosKnob, 241, modRowY, yellow, true);
    addNameLabel (modChaosLabel, modChaosKnob, "Chaos", yellow, true);
    addValueLabel (modChaosReadout, modChaosKnob, yellow);

    modStereoKnob.showCentreMark = true;
    addControl (modStereoKnob, 323, modRowY, yellow, true);
    addNameLabel (modStereoLabel, modStereoKnob, "Stereo", yellow, true);
    addValueLabel (modStereoReadout, modStereoKnob, yellow);

    addControl (outputKnob, 405, modRowY, red, true);
    addNameLabel (outputLabel, outputKnob, "Output", red, true);
    addValueLabel (outputReadout, outputKnob, red);

    addControl (mixKnob, 487, modRowY, red, true);
    addNameLabel (mixLabel, mixKnob, "Mix", red, true);
    addValueLabel (mixReadout, mixKnob, red);

    // The switches' state at opening, before any change notification can arrive.
    applyTimeSyncSwap (isOn (parameters.getParameter (kParameter_TimeSync)->getValue()));
    applyModSyncSwap (isOn (parameters.getParameter (kParameter_ModSync)->getValue()));

    startTimer (kTimerIntervalMs);
}

Kelmarund_Editor::~Kelmarund_Editor()
{
    stopTimer();
    scaleUpButton.removeListener (this);
    scaleDownButton.removeListener (this);
}

void Kelmarund_Editor::addControl (juce::Component& control, int x, int y, juce::Colour colour, bool visible)
{
    control.setBounds (x, y, kControlSize, kControlSize);
    control.setColour (knobColourId, colour);
    control.setColour (knobPointerColourId, Colours::background);
    addChildComponent (control);
    control.setVisible (visible);
}

void Kelmarund_Editor::addNameLabel (juce::Label& label, const juce::Component& control, const juce::String& text, juce::Colour colour, bool visible)
{
    label.setBounds (control.getX(), control.getY() + kNameLabelOffset, kControlSize, kLabelHeight);
    label.setText (text, juce::dontSendNotification);
    label.setFont (Fonts::bigger());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, colour);
    addChildComponent (label);
    label.setVisible (visible);
}

void Kelmarund_Editor::addValueLabel (juce::Label& label, const juce::Component& control, juce::Colour colour)
{
    // Keeps the font its own constructor chose.
    label.setBounds (control.getX(), control.getY() + kValueLabelOffset, kControlSize, kLabelHeight);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, colour);
    addAndMakeVisible (label);
}

void Kelmarund_Editor::addTempoLabel (juce::Label& label, const juce::Component& control, juce::Colour colour)
{
    label.setBounds (control.getX(), control.getY() + kValueLabelOffset, kControlSize, kLabelHeight);
    label.setFont (Fonts::label());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, colour);
    addChildComponent (label);
}

void Kelmarund_Editor::addSyncSwitch (Kelmarund_DotSwitch& control, juce::Label& label, int y, juce::Colour colour)
{
    control.setBounds (117, y, kSwitchSize, kSwitchSize);
    control.setColour (switchColourId, colour);
    addAndMakeVisible (control);

    label.setBounds (control.getX() - 20, control.getY() + 40, kControlSize, kLabelHeight);
    label.setText ("Sync", juce::dontSendNotification);
    label.setFont (Fonts::bigger());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, colour);
    addAndMakeVisible (label);
}

void Kelmarund_Editor::addPicture (juce::Component& picture, int x, int y, int w, int h, juce::Colour colour)
{
    picture.setBounds (x, y, w, h);
    picture.setColour (displayColourId, colour);
    addAndMakeVisible (picture);
}

void Kelmarund_Editor::applyTimeSyncSwap (bool on)
{
    timeRatioKnob.setVisible (on);
    timeRatioLabel.setVisible (on);
    timeTempoLabel.setVisible (on);
    timeKnob.setVisible (! on);
    timeLabel.setVisible (! on);
    timeReadout.setVisible (! on);
}

void Kelmarund_Editor::applyModSyncSwap (bool on)
{
    modRateRatioKnob.setVisible (on);
    modRateRatioLabel.setVisible (on);
    modRateTempoLabel.setVisible (on);
    modFrequencyKnob.setVisible (! on);
    modFrequencyLabel.setVisible (! on);
    modFrequencyReadout.setVisible (! on);
}

void Kelmarund_Editor::buttonClicked (juce::Button* button)
{
    auto& info = *editorInfo;
    auto newScale = info.scale;

    if (button == &scaleDownButton)
        newScale = info.scale - info.scaleStep;

    if (button == &scaleUpButton)
        newScale = info.scale + info.scaleStep;

    info.scale = clampEditorScale (info, newScale);
    applyEditorScale (info);
    preferenceManager.setPreference ("EditorScale", (double) info.scale);
}

void Kelmarund_Editor::timerCallback()
{
    const auto bpm = pluginProcessor.currentBpm.load();

    // Ordered comparison: a tempo that is not a number leaves the text as it is.
    if (bpm < lastBpm || bpm > lastBpm)
    {
        lastBpm = bpm;
        const auto text = juce::String ((double) bpm, 2) + " BPM";
        timeTempoLabel.setText (text, juce::dontSendNotification);
        modRateTempoLabel.setText (text, juce::dontSendNotification);
    }

    for (size_t i = 0; i < leftLevels.size(); ++i)
    {
        leftLevels[i] = pluginProcessor.waveformLeft[i].load();
        rightLevels[i] = pluginProcessor.waveformRight[i].load();
    }

    // Repaints only the dots that look different: in silence, or with the host stopped, nothing.
    canvas.setLevels (leftLevels.data(), rightLevels.data());
}
} // namespace kelmarund
