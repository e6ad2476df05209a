#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace kelmarund
{
/** The per-user settings shared by every instance: a thin layer over JUCE's settings files, the
    user's own file written at once on every change and the all-users file read as a fallback. */
class PreferenceManager
{
public:
    PreferenceManager();

    void setPreference (juce::String key, double value);
    double getPreference (juce::String key, double defaultValue);

private:
    /** The user's settings, or null when the user's file must be neither read nor written. */
    juce::PropertiesFile* getUsableUserSettings();

    juce::String manufacturerName;
    juce::String productName;
    juce::ApplicationProperties applicationProperties;
    bool userFileChecked = false;
    bool userFileRefused = false;

    JUCE_DECLARE_NON_COPYABLE (PreferenceManager)
    JUCE_DECLARE_NON_MOVEABLE (PreferenceManager)
};
} // namespace kelmarund
