#pragma once

#include "editor/BufferDisplay.h"
#include "editor/Canvas.h"
#include "editor/Connector.h"
#include "editor/DotSwitch.h"
#include "editor/EditorInfo.h"
#include "editor/FilterDisplay.h"
#include "editor/Knob.h"
#include "editor/PresetBar.h"
#include "editor/RatioKnob.h"
#include "editor/ShapeButton.h"
#include "editor/ValueLabel.h"
#include "editor/WaveformDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class KelmarundTemplateAudioProcessor;

namespace kelmarund
{
class PreferenceManager;

/** The control surface: title, scale buttons, preset bar, the delayed-signal display and the two
    rows of controls, laid out once in the fixed logical space and drawn through the outer editor's
    scale transform. Refreshes the tempo text and the display every 16 ms. */
class Kelmarund_Editor : public juce::Component,
                         public juce::Button::Listener,
                         public juce::Timer
{
public:
    Kelmarund_Editor (KelmarundTemplateAudioProcessor& processor, Kelmarund_EditorInfo& info);
    ~Kelmarund_Editor() override;

    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

    /** Shows the tempo-synchronised time control (on) or the free one (off). */
    void applyTimeSyncSwap (bool on);

    /** Shows the tempo-synchronised rate control (on) or the free one (off). */
    void applyModSyncSwap (bool on);

private:
    juce::AudioProcessorValueTreeState& parameters;
    PreferenceManager& preferenceManager;
    KelmarundTemplateAudioProcessor& pluginProcessor;
    float lastBpm = 0.0f;
    std::array<float, 256> leftLevels;
    std::array<float, 256> rightLevels;
    Kelmarund_EditorInfo* editorInfo;

public:
    // The children, public so the outer editor can swap them and the layout can be checked.
    Kelmarund_Canvas canvas;
    Kelmarund_ShapeButton scaleDownButton;
    Kelmarund_ShapeButton scaleUpButton;
    juce::Label titleLabel;
    PresetController presetController;

    Kelmarund_Knob timeKnob;
    juce::Label timeLabel;
    Kelmarund_Label timeReadout;
    Kelmarund_RatioKnob timeRatioKnob;
    juce::Label timeRatioLabel;
    juce::Label timeTempoLabel;
    Kelmarund_DotSwitch timeSyncSwitch;
    juce::Label timeSyncLabel;
    Kelmarund_Knob bufferKnob;
    Kelmarund_Buffer bufferDisplay;
    juce::Label bufferLabel;
    Kelmarund_Label bufferReadout;
    Kelmarund_Knob lowPassKnob;
    Kelmarund_Filter filterDisplay;
    juce::Label lowPassLabel;
    Kelmarund_Label lowPassReadout;
    Kelmarund_Knob highPassKnob;
    juce::Label highPassLabel;
    Kelmarund_Label highPassReadout;
    Kelmarund_Knob qualityKnob;
    Kelmarund_Waveform waveformDisplay;
    juce::Label qualityLabel;
    Kelmarund_Label qualityReadout;
    Kelmarund_Knob feedbackKnob;
    juce::Label feedbackLabel;
    Kelmarund_Label feedbackReadout;

    Kelmarund_Knob modDepthKnob;
    juce::Label modDepthLabel;
    Kelmarund_Label modDepthReadout;
    Kelmarund_Connector connector;
    Kelmarund_DotSwitch modSyncSwitch;
    juce::Label modSyncLabel;
    Kelmarund_Knob modFrequencyKnob;
    juce::Label modFrequencyLabel;
    Kelmarund_Label modFrequencyReadout;
    Kelmarund_RatioKnob modRateRatioKnob;
    juce::Label modRateRatioLabel;
    juce::Label modRateTempoLabel;
    Kelmarund_Knob modChaosKnob;
    juce::Label modChaosLabel;
    Kelmarund_Label modChaosReadout;
    Kelmarund_Knob modStereoKnob;
    juce::Label modStereoLabel;
    Kelmarund_Label modStereoReadout;
    Kelmarund_Knob outputKnob;
    juce::Label outputLabel;
    Kelmarund_Label outputReadout;
    Kelmarund_Knob mixKnob;
    juce::Label mixLabel;
    Kelmarund_Label mixReadout;

private:
    void addControl (juce::Component& control, int x, int y, juce::Colour colour, bool visible);
    void addNameLabel (juce::Label& label, const juce::Component& control, const juce::String& text, juce::Colour colour, bool visible);
    void addValueLabel (juce::Label& label, const juce::Component& control, juce::Colour colour);
    void addTempoLabel (juce::Label& label, const juce::Component& control, juce::Colour colour);
    void addSyncSwitch (Kelmarund_DotSwitch& control, juce::Label& label, int y, juce::Colour colour);
    void addPicture (juce::Component& picture, int x, int y, int w, int h, juce::Colour colour);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Editor)
};
} // namespace kelmarund
