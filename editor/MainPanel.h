#pragma once

#include "core/DisplayHistory.h"
#include "core/ParameterIds.h"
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

/** Whether a sync switch's value turns its swap on: unequal to 0, and a number. */
bool isSwitchOn (float value) noexcept;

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
    std::array<float, kHistorySize> leftLevels;
    std::array<float, kHistorySize> rightLevels;
    Kelmarund_EditorInfo* editorInfo;

public:
    // The children, public so the outer editor can swap them and the layout can be checked. Each
    // is bound to its parameter here; the constructor's table places them.
    Kelmarund_Canvas canvas;
    Kelmarund_ShapeButton scaleDownButton;
    Kelmarund_ShapeButton scaleUpButton;
    juce::Label titleLabel;
    PresetController presetController;

    Kelmarund_Knob timeKnob { parameters, kParameter_Time };
    juce::Label timeLabel;
    Kelmarund_Label timeReadout { parameters, kParameter_Time };
    Kelmarund_RatioKnob timeRatioKnob { parameters, kParameter_TimeN, kParameter_TimeD };
    juce::Label timeRatioLabel;
    juce::Label timeTempoLabel;
    Kelmarund_DotSwitch timeSyncSwitch { parameters, kParameter_TimeSync };
    juce::Label timeSyncLabel;
    Kelmarund_Knob bufferKnob { parameters, kParameter_Buffer };
    Kelmarund_Buffer bufferDisplay { parameters, kParameter_Buffer };
    juce::Label bufferLabel;
    Kelmarund_Label bufferReadout { parameters, kParameter_Buffer };
    Kelmarund_Knob lowPassKnob { parameters, kParameter_LowPass };
    Kelmarund_Filter filterDisplay { parameters, kParameter_LowPass };
    juce::Label lowPassLabel;
    Kelmarund_Label lowPassReadout { parameters, kParameter_LowPass };
    Kelmarund_Knob highPassKnob { parameters, kParameter_HighPass };
    juce::Label highPassLabel;
    Kelmarund_Label highPassReadout { parameters, kParameter_HighPass };
    Kelmarund_Knob qualityKnob { parameters, kParameter_Quality };
    Kelmarund_Waveform waveformDisplay { parameters, kParameter_Quality };
    juce::Label qualityLabel;
    Kelmarund_Label qualityReadout { parameters, kParameter_Quality };
    Kelmarund_Knob feedbackKnob { parameters, kParameter_Feedback };
    juce::Label feedbackLabel;
    Kelmarund_Label feedbackReadout { parameters, kParameter_Feedback };

    Kelmarund_Knob modDepthKnob { parameters, kParameter_ModDepth };
    juce::Label modDepthLabel;
    Kelmarund_Label modDepthReadout { parameters, kParameter_ModDepth };
    Kelmarund_Connector connector { parameters, kParameter_ModDepth };
    Kelmarund_DotSwitch modSyncSwitch { parameters, kParameter_ModSync };
    juce::Label modSyncLabel;
    Kelmarund_Knob modFrequencyKnob { parameters, kParameter_ModFrequency };
    juce::Label modFrequencyLabel;
    Kelmarund_Label modFrequencyReadout { parameters, kParameter_ModFrequency };
    Kelmarund_RatioKnob modRateRatioKnob { parameters, kParameter_ModRateN, kParameter_ModRateD };
    juce::Label modRateRatioLabel;
    juce::Label modRateTempoLabel;
    Kelmarund_Knob modChaosKnob { parameters, kParameter_ModChaos };
    juce::Label modChaosLabel;
    Kelmarund_Label modChaosReadout { parameters, kParameter_ModChaos };
    Kelmarund_Knob modStereoKnob { parameters, kParameter_ModStereo };
    juce::Label modStereoLabel;
    Kelmarund_Label modStereoReadout { parameters, kParameter_ModStereo };
    Kelmarund_Knob outputKnob { parameters, kParameter_Output };
    juce::Label outputLabel;
    Kelmarund_Label outputReadout { parameters, kParameter_Output };
    Kelmarund_Knob mixKnob { parameters, kParameter_Mix };
    juce::Label mixLabel;
    Kelmarund_Label mixReadout { parameters, kParameter_Mix };

private:
    void addScaleButton (Kelmarund_ShapeButton& button, int x, int y, int shape);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Editor)
};
} // namespace kelmarund
