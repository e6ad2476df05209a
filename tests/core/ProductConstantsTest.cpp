/*
 * Pins the product's fixed texts on Linux: names, version, preset paths and parameter identifiers.
 * The expected values are written out in full instead of being built from one another, so a change
 * to any constant shows up here.
 */
#include "core/ProductConstants.h"
#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace kelmarund;

namespace
{
TEST (ProductConstants, LinuxValues)
{
    EXPECT_EQ (kManufacturer, "Kelmarund");
    EXPECT_EQ (kProductName, "Brannox");
    EXPECT_EQ (kProductVersion, "1.0.1");
    EXPECT_EQ (kPresetExtension, "*.kmd");
    EXPECT_EQ (kProductPresetPath, "~/.local/share/Kelmarund/Brannox/Presets");
    EXPECT_EQ (kDefaultPresetPath, "~/.local/share/Kelmarund/Brannox/Presets/Factory/Default.kmd");
}

TEST (ProductConstants, DefaultPresetLiesUnderTheHomeFolder)
{
    // On Linux juce::File expands the leading "~" to the home folder, so the checks below see an
    // absolute path.
    const juce::File preset (kDefaultPresetPath);
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    EXPECT_EQ (preset.getFileName(), "Default.kmd");
    EXPECT_EQ (preset.getParentDirectory().getFileName(), "Factory");
    EXPECT_TRUE (preset.isAChildOf (home));
    // The relative path starts without a slash, because it is counted from the home folder.
    EXPECT_EQ (preset.getRelativePathFrom (home), ".local/share/Kelmarund/Brannox/Presets/Factory/Default.kmd");
}

TEST (ProductConstants, ParameterIdentifiers)
{
    // The constants shorten some names, as in TimeN for "TimeNumerator". The text is what matters:
    // saved state carries it as the "id" of each child, so changed text would no longer match
    // older state.
    const std::pair<const juce::String&, const char*> identifiers[] = {
        { kParameter_Time, "Time" },
        { kParameter_TimeN, "TimeNumerator" },
        { kParameter_TimeD, "TimeDenominator" },
        { kParameter_TimeSync, "TimeSync" },
        { kParameter_Feedback, "Feedback" },
        { kParameter_Buffer, "Buffer" },
        { kParameter_LowPass, "LowPass" },
        { kParameter_HighPass, "HighPass" },
        { kParameter_Quality, "Quality" },
        { kParameter_ModDepth, "ModDepth" },
        { kParameter_ModFrequency, "ModFrequency" },
        { kParameter_ModRateN, "ModRateNumerator" },
        { kParameter_ModRateD, "ModRateDenominator" },
        { kParameter_ModSync, "ModSync" },
        { kParameter_ModChaos, "ModChaos" },
        { kParameter_ModStereo, "ModStereo" },
        { kParameter_Output, "Output" },
        { kParameter_Mix, "Mix" },
    };

    for (const auto& [constant, text] : identifiers)
        EXPECT_EQ (constant, text);
}
} // namespace
