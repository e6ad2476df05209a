/*
 * Shows the control panel at a fixed logical size and enlarges or shrinks it with a single
 * transform, so the panel's own layout works in unscaled units. The scale lives in editorInfo,
 * which the panel also receives. Sync switch changes arrive in parameterChanged: on the message
 * thread they swap the controls at once, on another thread they only set a flag, and the updater
 * does the swap later.
 */
#include "PluginEditor.h"

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"
#include "editor/Colours.h"

namespace
{
constexpr int kLogicalWidth = 589;
constexpr int kLogicalHeight = 430;

kelmarund::Kelmarund_EditorInfo makeEditorInfo (juce::Component& editor)
{
    kelmarund::Kelmarund_EditorInfo info;
    info.editorComponent = &editor;
    info.width = kLogicalWidth;
    info.height = kLogicalHeight;
    info.scale = 1.0f;
    info.scaleStep = 0.2f;
    info.minScale = 0.8f;
    info.maxScale = 2.0f;
    return info;
}
} // namespace

// Members are built in declaration order, so editorInfo is filled before innerEditor's constructor
// receives it. Keep the two in that order in the class.
KelmarundTemplateAudioProcessorEditor::KelmarundTemplateAudioProcessorEditor (KelmarundTemplateAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
    , pluginProcessor (processor)
    , editorInfo (makeEditorInfo (*this))
    , innerEditor (processor, editorInfo)
{
    // paint fills every pixel, so the host window's own fill behind the editor can be skipped on
    // each repaint of the display.
    setOpaque (true);
    innerEditor.setBounds (0, 0, editorInfo.width, editorInfo.height);
    addAndMakeVisible (innerEditor);

    const auto stored = (float) pluginProcessor.getPreferenceManager().getPreference ("EditorScale", 1.0);
    editorInfo.scale = kelmarund::clampEditorScale (editorInfo, stored);
    kelmarund::applyEditorScale (editorInfo);

    // Registered last, when the scale is set, because from here on a callback may come from
    // another thread.
    auto& parameters = pluginProcessor.getValueTreeState();
    parameters.addParameterListener (kelmarund::kParameter_TimeSync, this);
    parameters.addParameterListener (kelmarund::kParameter_ModSync, this);
}

KelmarundTemplateAudioProcessorEditor::~KelmarundTemplateAudioProcessorEditor()
{
    // Once removed, no listener call is running (the tree holds a lock around them), so no swap
    // can be requested after the pending one is dropped.
    auto& parameters = pluginProcessor.getValueTreeState();
    parameters.removeParameterListener (kelmarund::kParameter_TimeSync, this);
    parameters.removeParameterListener (kelmarund::kParameter_ModSync, this);
    syncSwapUpdater.cancelPendingUpdate();
}

void KelmarundTemplateAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (kelmarund::Colours::background);
}

void KelmarundTemplateAudioProcessorEditor::resized()
{
    // Only the transform changes; the panel's bounds stay logical. At a scale of 1.2 the 589 by
    // 430 panel covers 706.8 by 516.
    innerEditor.setTransform (juce::AffineTransform::scale (editorInfo.scale));
}

void KelmarundTemplateAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto isTimeSync = parameterID == kelmarund::kParameter_TimeSync;
    const auto isModSync = parameterID == kelmarund::kParameter_ModSync;

    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // Automation and state restores arrive on host threads; components are touched only on
        // the message thread.
        syncSwapUpdater.request (isTimeSync, isModSync);
        return;
    }

    const auto on = kelmarund::isSwitchOn (newValue);

    if (isTimeSync)
        innerEditor.applyTimeSyncSwap (on);

    if (isModSync)
        innerEditor.applyModSyncSwap (on);
}

bool KelmarundTemplateAudioProcessorEditor::isSwitchOn (const juce::String& parameterID) const
{
    // The identifier must belong to the tree, as JUCE returns a null pointer for an unknown one.
    return kelmarund::isSwitchOn (pluginProcessor.getValueTreeState().getRawParameterValue (parameterID)->load());
}

void KelmarundTemplateAudioProcessorEditor::SyncSwapUpdater::request (bool timeSync, bool modSync) noexcept
{
    // Flags are only set here, so a request for one switch keeps a pending one for the other. They
    // are stored before the trigger so that the handler finds them.
    if (timeSync)
        timeSyncPending.store (true);

    if (modSync)
        modSyncPending.store (true);

    if (timeSync || modSync)
        triggerAsyncUpdate();
}

void KelmarundTemplateAudioProcessorEditor::SyncSwapUpdater::handleAsyncUpdate()
{
    // The flag is cleared before the switch is read. A change that arrives during the swap sets it
    // again and triggers another pass, so it is not lost.
    if (timeSyncPending.exchange (false))
        owner.innerEditor.applyTimeSyncSwap (owner.isSwitchOn (kelmarund::kParameter_TimeSync));

    if (modSyncPending.exchange (false))
        owner.innerEditor.applyModSyncSwap (owner.isSwitchOn (kelmarund::kParameter_ModSync));
}
