#pragma once

#include "SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace kelmarund
{
/** The per-user settings shared by every instance: the user's own file, written at once on every
    change, and the all-users file read as a fallback. */
class PreferenceManager
{
public:
    PreferenceManager();

    void setPreference (juce::String key, double value);
    double getPreference (juce::String key, double defaultValue);

private:
    /** The user's settings, or null when the user's file must be neither read nor written. */
    SettingsFile* getUsableUserSettings();

    juce::String manufacturerName;
    juce::String productName;

    // Holds the storage options, which name the files and their places as JUCE's settings files
    // have them. It is never asked to open the files: its readers would parse them with JUCE's
    // own XML parser.
    juce::ApplicationProperties applicationProperties;

    std::unique_ptr<SettingsFile> commonSettings;
    std::unique_ptr<SettingsFile> userSettings;

    JUCE_DECLARE_NON_COPYABLE (PreferenceManager)
    JUCE_DECLARE_NON_MOVEABLE (PreferenceManager)
};
} // namespace kelmarund
