/*
 * Checks that a preference written by one manager lands as a VALUE element in a settings file
 * under the roaming profile, and that a second manager reads it back.
 */
#include "core/PreferenceManager.h"

#include <gtest/gtest.h>

TEST (WindowsSettings, FileLivesUnderTheRoamingApplicationData)
{
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    const auto file = appData.getChildFile ("Kelmarund").getChildFile ("Brannox").getChildFile ("Brannox.settings");
    // A file left by an earlier run could otherwise satisfy the checks below.
    file.deleteFile();

    {
        // The inner scope destroys this manager before the file is inspected.
        kelmarund::PreferenceManager preferences;
        preferences.setPreference ("EditorScale", 1.4);
    }

    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
    EXPECT_TRUE (appData.getFullPathName().endsWithIgnoreCase ("\\AppData\\Roaming")) << appData.getFullPathName();

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    const auto* value = xml->getChildByName ("VALUE");
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->getStringAttribute ("name"), "EditorScale");
    EXPECT_DOUBLE_EQ (value->getDoubleAttribute ("val"), 1.4);

    // The fallback 1.0 differs from the stored 1.4, so a lost value would show.
    kelmarund::PreferenceManager reopened;
    EXPECT_DOUBLE_EQ (reopened.getPreference ("EditorScale", 1.0), 1.4);
    file.deleteFile();
}
