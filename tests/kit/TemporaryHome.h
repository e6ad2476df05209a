#pragma once

#include <juce_core/juce_core.h>

namespace testkit
{
/** Points HOME at a fresh temporary folder for its lifetime, so presets and settings are the
    test's own; the folder goes with it. Linux only: HOME is where JUCE finds "~" there. */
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

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)
};
} // namespace testkit
