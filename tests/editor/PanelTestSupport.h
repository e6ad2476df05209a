#pragma once

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "tests/kit/MessagePump.h"
#include "tests/kit/TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace paneltest
{
/** The editor's panel, its only child. */
kelmarund::Kelmarund_Editor& panelOf (KelmarundTemplateAudioProcessorEditor& editor);

/** The file browser of the file dialog that is open now (JUCE's own dialog), or null. */
juce::FileBrowserComponent* openFileBrowser();

/** Presses the confirming button ("Open" or "Save") of the open file dialog. */
void confirmOpenFileDialog();

/** Sends mouse events to a window on the desktop through its peer, as the windowing system would:
    every press a second apart, so no two presses make a double click. */
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& window);

    /** Positions are in the window's own (scaled) pixels. */
    void press (juce::Point<float> position, juce::ModifierKeys modifiers = {});
    void dragTo (juce::Point<float> position);
    void release();

    void click (juce::Point<float> position, juce::ModifierKeys modifiers = {});

private:
    void send (juce::Point<float> position, juce::ModifierKeys modifiers);

    juce::ComponentPeer& peer;
    juce::Point<float> last;
    juce::ModifierKeys held;
    juce::int64 time;
};

/** Sets a parameter from a plain value, notifying the host and the listeners. */
void setParameter (KelmarundTemplateAudioProcessor& processor, const juce::String& id, float value);
} // namespace paneltest
