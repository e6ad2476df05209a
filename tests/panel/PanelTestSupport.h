#pragma once

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace paneltest
{
/** Runs the message loop (timers, async updates, change messages) for about the given time. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the condition holds or about five seconds have passed; returns
    whether it held. For waits on timers, which a loaded machine may delay. */
bool pumpUntil (const std::function<bool()>& condition);

/** Points HOME at a fresh temporary folder for the test's lifetime, so presets and settings are
    the test's own. */
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome();
    ~ScopedTemporaryHome();

    const juce::File& folder() const noexcept { return home; }

    juce::File settingsFile() const { return home.getChildFile ("Kelmarund/Brannox/Brannox.settings"); }
    juce::File presetRoot() const { return home.getChildFile (".local/share/Kelmarund/Brannox/Presets"); }

    /** Writes a settings file holding the given text under "EditorScale". */
    void writeStoredScale (const juce::String& text) const;

    /** The value under "EditorScale" as the file on disk holds it; empty when absent. */
    juce::String readStoredScale() const;

private:
    juce::String previousHome;
    juce::File home;
};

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
