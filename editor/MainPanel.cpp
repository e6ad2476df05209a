#include "MainPanel.h"

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "core/ProductConstants.h"
#include "editor/Colours.h"
#include "editor/Fonts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

    enum class Kind
    {
        knob,       // with its name label and value label
        ratioKnob,  // with its name label and tempo label; hidden until its sync switch is on
        syncSwitch, // with its label, always "Sync"
        picture     // a setting picture, nothing else
    };

    enum class Look
    {
        plain,
        centreMark, // for bipolar parameters
        ringStepped // a bare ring around a setting picture
    };

    /** One place of the control rows: a control with its labels, or a picture. */
    struct Place
    {
        Kind kind;
        juce::Component& control;
        juce::Rectangle<int> bounds;
        juce::Colour colour;
        juce::Label* nameLabel = nullptr;
        const char* name = "";
        juce::Label* secondLabel = nullptr;
        Kelmarund_Knob* knob = nullptr;
        Look look = Look::plain;
    };

    Place knobPlace (Kelmarund_Knob& knob, int x, int y, juce::Colour colour, juce::Label& nameLabel, const char* name, juce::Label& valueLabel, Look look = Look::plain)
    {
        return { Kind::knob, knob, { x, y, kControlSize, kControlSize }, colour, &nameLabel, name, &valueLabel, &knob, look };
    }

    Place ratioPlace (Kelmarund_RatioKnob& ratioKnob, int x, int y, juce::Colour colour, juce::Label& nameLabel, const char* name, juce::Label& tempoLabel)
    {
        return { Kind::ratioKnob, ratioKnob, { x, y, kControlSize, kControlSize }, colour, &nameLabel, name, &tempoLabel };
    }

    Place switchPlace (Kelmarund_DotSwitch& dotSwitch, int x, int y, juce::Colour colour, juce::Label& label)
    {
        return { Kind::syncSwitch, dotSwitch, { x, y, kSwitchSize, kSwitchSize }, colour, &label, "Sync" };
    }

    Place picturePlace (juce::Component& picture, juce::Rectangle<int> bounds, juce::Colour colour)
    {
        return { Kind::picture, picture, bounds, colour };
    }

    void addControl (juce::Component& panel, const Place& place, bool visible)
    {
        place.control.setBounds (place.bounds);
        place.control.setColour (knobColourId, place.colour);
        place.control.setColour (knobPointerColourId, Colours::background);
        panel.addChildComponent (place.control);
        place.control.setVisible (visible);
    }

    void addLabel (juce::Component& panel, juce::Label& label, juce::Rectangle<int> bounds, juce::Colour colour, bool visible)
    {
        label.setBounds (bounds);
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::textColourId, colour);
        panel.addChildComponent (label);
        label.setVisible (visible);
    }

    void addNameLabel (juce::Component& panel, const Place& place, juce::Rectangle<int> bounds, bool visible)
    {
        place.nameLabel->setText (place.name, juce::dontSendNotification);
        place.nameLabel->setFont (Fonts::bigger());
        addLabel (panel, *place.nameLabel, bounds, place.colour, visible);
    }

    void applyLook (Kelmarund_Knob& knob, Look look)
    {
        knob.showCentreMark = look == Look::centreMark;
        knob.ringOnly = look == Look::ringStepped;
        knob.stepped = look == Look::ringStepped;
    }

    // The labels' positions are read back from the control once it is placed.
    juce::Rectangle<int> labelBelow (const juce::Component& control, int offset)
    {
        return { control.getX(), control.getY() + offset, kControlSize, kLabelHeight };
    }

    void addPlace (juce::Component& panel, const Place& place)
    {
        switch (place.kind)
        {
            case Kind::knob:
                applyLook (*place.knob, place.look);
                addControl (panel, place, true);
                addNameLabel (panel, place, labelBelow (place.control, kNameLabelOffset), true);
                // The value label keeps the font its own constructor chose.
                addLabel (panel, *place.secondLabel, labelBelow (place.control, kValueLabelOffset), place.colour, true);
                break;

            case Kind::ratioKnob:
                addControl (panel, place, false);
                addNameLabel (panel, place, labelBelow (place.control, kNameLabelOffset), false);
                place.secondLabel->setFont (Fonts::label());
                addLabel (panel, *place.secondLabel, labelBelow (place.control, kValueLabelOffset), place.colour, false);
                break;

            case Kind::syncSwitch:
                place.control.setBounds (place.bounds);
                place.control.setColour (switchColourId, place.colour);
                panel.addAndMakeVisible (place.control);
                addNameLabel (panel, place, { place.control.getX() - 20, place.control.getY() + 40, kControlSize, kLabelHeight }, true);
                break;

            case Kind::picture:
                place.control.setBounds (place.bounds);
                place.control.setColour (displayColourId, place.colour);
                panel.addAndMakeVisible (place.control);
                break;
        }
    }
    // Shows the synchronised control and its labels and hides the free ones (on), or the reverse.
    void showSyncedGroup (std::initializer_list<juce::Component*> synced, std::initializer_list<juce::Component*> free, bool on)
    {
        for (auto* component : synced)
            component->setVisible (on);

        for (auto* component : free)
            component->setVisible (! on);
    }
} // namespace

bool isSwitchOn (float value) noexcept
{
    return value != 0.0f && ! std::isnan (value);
}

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
    const Place places[] = {
        knobPlace (timeKnob, 36, delayRowY, blue, timeLabel, "Time", timeReadout),
        ratioPlace (timeRatioKnob, 36, delayRowY, blue, timeRatioLabel, "Ratio", timeTempoLabel),
        switchPlace (timeSyncSwitch, 117, fromEdge (height, 196.0f), blue, timeSyncLabel),
        picturePlace (bufferDisplay, { 175, fromEdge (height, 196.0f), 34, 26 }, blue),
        knobPlace (bufferKnob, 159, delayRowY, blue, bufferLabel, "Buffer", bufferReadout, Look::ringStepped),
        picturePlace (filterDisplay, { 257, fromEdge (height, 193.0f), 34, 20 }, blue),
        knobPlace (lowPassKnob, 241, delayRowY, blue, lowPassLabel, "Low Pass", lowPassReadout, Look::ringStepped),
        knobPlace (highPassKnob, 323, delayRowY, blue, highPassLabel, "High Pass", highPassReadout),
        picturePlace (waveformDisplay, { 418, fromEdge (height, 195.0f), 40, 22 }, blue),
        knobPlace (qualityKnob, 405, delayRowY, blue, qualityLabel, "Quality", qualityReadout, Look::ringStepped),
        knobPlace (feedbackKnob, 487, delayRowY, blue, feedbackLabel, "Feedback", feedbackReadout, Look::centreMark),

        knobPlace (modDepthKnob, 36, modRowY, yellow, modDepthLabel, "Depth", modDepthReadout, Look::centreMark),
        picturePlace (connector, { 30, fromEdge (height, 185.0f), 9, 100 }, yellow),
        switchPlace (modSyncSwitch, 117, fromEdge (height, 100.0f), yellow, modSyncLabel),
        knobPlace (modFrequencyKnob, 159, modRowY, yellow, modFrequencyLabel, "Frequency", modFrequencyReadout),
        ratioPlace (modRateRatioKnob, 159, modRowY, yellow, modRateRatioLabel, "Rate", modRateTempoLabel),
        knobPlace (modChaosKnob, 241, modRowY, yellow, modChaosLabel, "Chaos", modChaosReadout),
        knobPlace (modStereoKnob, 323, modRowY, yellow, modStereoLabel, "Stereo", modStereoReadout, Look::centreMark),
        knobPlace (outputKnob, 405, modRowY, red, outputLabel, "Output", outputReadout),
        knobPlace (mixKnob, 487, modRowY, red, mixLabel, "Mix", mixReadout),
    };

    // The bracket dims while there is no modulation.
    connector.setColour (displayDimColourId, Colours::darkYellow);

    for (const auto& place : places)
        addPlace (*this, place);

    // The switches' state at opening, before any change notification can arrive.
    applyTimeSyncSwap (isSwitchOn (parameters.getParameter (kParameter_TimeSync)->getValue()));
    applyModSyncSwap (isSwitchOn (parameters.getParameter (kParameter_ModSync)->getValue()));

    startTimer (kTimerIntervalMs);
}

Kelmarund_Editor::~Kelmarund_Editor()
{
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

    std::copy (leftLevels.begin(), leftLevels.end(), std::begin (canvas.leftLevels));
    std::copy (rightLevels.begin(), rightLevels.end(), std::begin (canvas.rightLevels));
    canvas.repaint();
}
} // namespace kelmarund
