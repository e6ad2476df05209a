#pragma once

#include "editor/EditorInfo.h"
#include "editor/MainPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class KelmarundTemplateAudioProcessor;

/** The plug-in's window: the control panel in its fixed logical size, shown at the user's stored
    scale through one transform, and the free/synchronised swaps that follow the sync switches. */
class KelmarundTemplateAudioProcessorEditor : public juce::AudioProcessorEditor,
                                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit KelmarundTemplateAudioProcessorEditor (KelmarundTemplateAudioProcessor& processor);
    ~KelmarundTemplateAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    /** Carries swaps requested on other threads to the message thread. A pending swap is dropped
        with the editor, and when it runs it follows the switch's value at that moment, so the last
        change wins. */
    class SyncSwapUpdater : public juce::AsyncUpdater
    {
    public:
        explicit SyncSwapUpdater (KelmarundTemplateAudioProcessorEditor& editor)
            : owner (editor)
        {
        }
        ~SyncSwapUpdater() override { cancelPendingUpdate(); }

        void request (bool timeSync, bool modSync) noexcept;
        void handleAsyncUpdate() override;

    private:
        KelmarundTemplateAudioProcessorEditor& owner;
        std::atomic<bool> timeSyncPending { false };
        std::atomic<bool> modSyncPending { false };
    };

    bool isSwitchOn (const juce::String& parameterID) const;

    KelmarundTemplateAudioProcessor& pluginProcessor;
    kelmarund::Kelmarund_EditorInfo editorInfo;
    kelmarund::Kelmarund_Editor innerEditor;
    SyncSwapUpdater syncSwapUpdater { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelmarundTemplateAudioProcessorEditor)
};
