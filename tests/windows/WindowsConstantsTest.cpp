/*
 * Pins the preset path constants as forward-slash text and checks the path juce::File makes of
 * them on Windows.
 */
#include "core/ProductConstants.h"

#include <gtest/gtest.h>

TEST (WindowsConstants, PresetPathsUseTheCommonFilesRootWithForwardSlashes)
{
    EXPECT_EQ (kelmarund::kProductPresetPath, "C:/Program Files/Common Files/Kelmarund/Brannox/Presets");
    EXPECT_EQ (kelmarund::kDefaultPresetPath,
        "C:/Program Files/Common Files/Kelmarund/Brannox/Presets/Factory/Default.kmd");
}

TEST (WindowsConstants, DefaultPresetAsFileUsesBackslashes)
{
    // juce::File replaces forward slashes with the platform's separator, so its full path differs
    // from the constant's text.
    const juce::File defaultPreset (kelmarund::kDefaultPresetPath);

    EXPECT_EQ (defaultPreset.getFullPathName(),
        "C:\\Program Files\\Common Files\\Kelmarund\\Brannox\\Presets\\Factory\\Default.kmd");
    EXPECT_EQ (defaultPreset.getParentDirectory().getFileName(), "Factory");
}
