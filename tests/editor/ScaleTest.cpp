/*
 * Checks the path from the scale text in the settings file to the editor's window size and the
 * panel's transform, and back from the scale buttons to that file. The temporary home and its
 * stored text must be in place before the editor is constructed, because the opening tests read
 * the size straight afterwards. Expected sizes are 589 x 430 times the clamped scale, cut down to
 * whole pixels.
 */
#include "PanelTestSupport.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using paneltest::panelOf;

namespace
{
// A settings text and what the editor should open as. For "1.5" the width is 589 x 1.5 = 883.5,
// cut to 883; "not a number" ends at the minimum of 0.8, which gives 471 x 344.
struct StoredScale
{
    std::optional<juce::String> stored; // nothing: no settings file at all
    int width;
    int height;
    float scale;
};

void PrintTo (const StoredScale& s, std::ostream* os)
{
    *os << (s.stored.has_value() ? s.stored->toStdString() : std::string ("<no file>"));
}

class OpeningScale : public ::testing::TestWithParam<StoredScale>
{
protected:
    testkit::ScopedTemporaryHome home;
};
} // namespace

TEST_P (OpeningScale, WindowSizeAndPanelTransformFollowTheClampedStoredScale)
{
    const auto& expected = GetParam();

    if (expected.stored.has_value())
        home.writeStoredScale (*expected.stored);

    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);

    EXPECT_EQ (editor.getWidth(), expected.width);
    EXPECT_EQ (editor.getHeight(), expected.height);
    EXPECT_TRUE (editor.isVisible());
    // The panel keeps its unscaled bounds whatever the stored scale; only the transform carries
    // it.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 589, 430));
    EXPECT_EQ (panel.getTransform().mat00, expected.scale);
    EXPECT_EQ (panel.getTransform().mat11, expected.scale);
    EXPECT_EQ (panel.getTransform().mat01, 0.0f);
    EXPECT_EQ (panel.getTransform().mat02, 0.0f);

    // Opening writes nothing back.
    EXPECT_EQ (home.settingsFile().existsAsFile(), expected.stored.has_value());

    if (expected.stored.has_value())
    {
        EXPECT_EQ (home.readStoredScale(), *expected.stored);
    }
}

INSTANTIATE_TEST_SUITE_P (
    StoredValues, OpeningScale, ::testing::Values (StoredScale { std::nullopt, 589, 430, 1.0f }, StoredScale { juce::String ("1.5"), 883, 645, 1.5f }, StoredScale { juce::String ("0.5"), 471, 344, 0.8f }, StoredScale { juce::String ("not a number"), 471, 344, 0.8f }, StoredScale { juce::String ("3.0"), 1178, 860, 2.0f }, StoredScale { juce::String ("1.2000000476837158"), 706, 516, 1.2f }), testkit::ByDescription());

TEST (EditorScaleClamp, NotANumberGivesTheMinimumAndTheLimitsHold)
{
    kelmarund::Kelmarund_EditorInfo info;
    info.minScale = 0.8f;
    info.maxScale = 2.0f;

    // Comparisons with NaN are false, so a clamp built from plain comparisons can let it through;
    // here it must become the minimum.
    EXPECT_EQ (kelmarund::clampEditorScale (info, std::numeric_limits<float>::quiet_NaN()), 0.8f);
    EXPECT_EQ (kelmarund::clampEditorScale (info, -std::numeric_limits<float>::infinity()), 0.8f);
    EXPECT_EQ (kelmarund::clampEditorScale (info, std::numeric_limits<float>::infinity()), 2.0f);
    EXPECT_EQ (kelmarund::clampEditorScale (info, 0.79999995f), 0.8f);
    // A value just under 1.0, such as repeated downward clicks arrive at, must come through
    // unrounded.
    EXPECT_EQ (kelmarund::clampEditorScale (info, 0.9999998f), 0.9999998f);
}

namespace
{
struct ClickRun
{
    juce::String start;
    bool up;
    std::vector<std::pair<int, int>> sizes; // after each click
};

void PrintTo (const ClickRun& run, std::ostream* os)
{
    *os << run.start << (run.up ? " up" : " down");
}

class ScaleButtons : public ::testing::TestWithParam<ClickRun>
{
protected:
    testkit::ScopedTemporaryHome home;
};
} // namespace

TEST_P (ScaleButtons, EachClickResizesInSinglePrecisionAndStoresTheScaleAtOnce)
{
    const auto& run = GetParam();
    home.writeStoredScale (run.start);

    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);
    auto& button = run.up ? panel.scaleUpButton : panel.scaleDownButton;

    auto scale = (float) run.start.getDoubleValue();

    for (const auto& [width, height] : run.sizes)
    {
        // Each step starts from the previous float result, because the transform is compared
        // exactly and has to show the same accumulated drift.
        scale = run.up ? scale + 0.2f : scale - 0.2f;
        scale = juce::jlimit (0.8f, 2.0f, scale);

        // triggerClick only posts the click, so messages have to be delivered before the new size
        // can be read.
        button.triggerClick();
        ASSERT_TRUE (testkit::deliverPostedMessages());

        SCOPED_TRACE (juce::String (width) + " x " + juce::String (height));
        EXPECT_EQ (editor.getWidth(), width);
        EXPECT_EQ (editor.getHeight(), height);
        EXPECT_EQ (panel.getTransform().mat00, scale);

        // On disk right away. JUCE shortens the text of the widened value ("1.2"), which reads
        // back as the same single-precision scale.
        EXPECT_EQ ((float) home.readStoredScale().getDoubleValue(), scale);
    }
}

INSTANTIATE_TEST_SUITE_P (
    FromTheEnds, ScaleButtons, ::testing::Values (ClickRun { "1.0", true, { { 706, 516 }, { 824, 602 }, { 942, 688 }, { 1060, 774 }, { 1178, 860 }, { 1178, 860 } } }, ClickRun { "2.0", false, { { 1060, 774 }, { 942, 687 }, { 824, 601 }, { 706, 515 }, { 588, 429 }, { 471, 344 } } }, ClickRun { "0.8", false, { { 471, 344 } } }), testkit::ByDescription());

TEST (ScaleButtons, FirstClickOnAFreshSystemCreatesTheSettingsFile)
{
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);

    // Opening the editor must not create the file, otherwise the check after the click would prove
    // nothing.
    ASSERT_FALSE (home.settingsFile().exists());

    panelOf (editor).scaleUpButton.triggerClick();
    ASSERT_TRUE (testkit::deliverPostedMessages());

    EXPECT_EQ ((float) home.readStoredScale().getDoubleValue(), 1.2f);
}
