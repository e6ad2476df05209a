#include "TestSupport.h"

#include "core/PreferenceManager.h"
#include "tests/kit/CaseNames.h"

#include <functional>

using namespace brannox_test;

// What the plug-in writes after reading a preset or settings file loads again with the same
// values, and writing it once more gives the same bytes: JUCE's writer makes some characters
// several times longer and adds its own layout, so anything kept as it came could outgrow the
// reader's limit.
namespace
{
juce::File corpusFile (const juce::String& kind, const juce::String& name)
{
    return juce::File (BRANNOX_CORPUS_DIR).getChildFile (kind).getChildFile (name);
}

struct PresetSaveCase
{
    std::string name;
    std::function<void (const juce::File&)> write;
    std::map<juce::String, float> values; // the real values the preset gives

    friend void PrintTo (const PresetSaveCase& c, std::ostream* os) { *os << c.name; }
};

using PresetOwnSave = testkit::CaseTest<PresetSaveCase, TempHomeTest>;

TEST_P (PresetOwnSave, LoadsAgainWithTheSameValuesAndSavesTheSameBytes)
{
    const auto& c = GetParam();
    const auto given = home.getChildFile ("given.kmd");
    c.write (given);

    KelmarundTemplateAudioProcessor first;
    first.getPresetManager().loadPreset (given);
    ASSERT_EQ (first.getPresetManager().getCurrentPresetPath(), given.getFullPathName()) << "the preset loaded";

    for (const auto& [id, value] : c.values)
        EXPECT_FLOAT_EQ (realValue (first, id), value) << id;

    const auto saved = home.getChildFile ("saved.kmd");
    first.getPresetManager().savePreset (saved);

    KelmarundTemplateAudioProcessor second;
    second.getPresetManager().loadPreset (saved);
    EXPECT_EQ (second.getPresetManager().getCurrentPresetPath(), saved.getFullPathName()) << "the save loads again";
    EXPECT_EQ (realValues (second), realValues (first));

    const auto savedAgain = home.getChildFile ("saved-again.kmd");
    second.getPresetManager().savePreset (savedAgain);
    EXPECT_EQ (contentOf (savedAgain), contentOf (saved));

    // Nothing unknown reaches a state either.
    EXPECT_EQ (stateText (second), stateText (first).replace (saved.getFullPathName(), savedAgain.getFullPathName()));
}

INSTANTIATE_TEST_SUITE_P (Cases,
    PresetOwnSave,
    ::testing::Values (
        // An unknown element of 220 KB inside the parameters.
        PresetSaveCase { "UnknownElement", [] (const juce::File& file)
            { ASSERT_TRUE (corpusFile ("preset", "preset-grows-on-save.kmd").copyFileTo (file)); },
            { { "Time", 777.0f } } },
        // A compact file just under the reader's limit, most of it the zeros of one value and an
        // unknown attribute: written in JUCE's layout, kept as it came, it would pass the limit.
        PresetSaveCase { "LongValueNearTheLimit", [] (const juce::File& file)
            {
                const juce::String head = "<Kelmarund product=\"Brannox\"><Parameters><PARAM id=\"Time\" value=\"777\" x=\"^^^^\"/><PARAM id=\"Mix\" value=\"80.";
                const juce::String tail = "\"/></Parameters></Kelmarund>";
                const auto zeros = 1024 * 1024 - head.length() - tail.length() - 16;
                ASSERT_TRUE (file.replaceWithText (head + juce::String::repeatedString ("0", zeros) + tail));
            },
            { { "Time", 777.0f }, { "Mix", 80.0f } } }),
    testkit::ByName());

struct SettingsSaveCase
{
    std::string name;
    std::function<void (const juce::File&)> write;
    double scale;

    friend void PrintTo (const SettingsSaveCase& c, std::ostream* os) { *os << c.name; }
};

using SettingsOwnSave = testkit::CaseTest<SettingsSaveCase, TempHomeTest>;

// The save is one that leaves the scale as it was read (another setting changes), so whatever
// was kept of the file is what is written.
TEST_P (SettingsOwnSave, LoadsAgainWithTheSameScaleAndSavesTheSameBytes)
{
    const auto& c = GetParam();
    const auto file = temporaryHome.settingsFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    c.write (file);
    const auto given = contentOf (file);

    {
        kelmarund::PreferenceManager first;
        EXPECT_DOUBLE_EQ (first.getPreference ("EditorScale", 1.0), c.scale);
        first.setPreference ("Unused", 2.0);
    }

    const auto saved = contentOf (file);
    EXPECT_NE (saved, given) << "written";

    {
        kelmarund::PreferenceManager second;
        EXPECT_DOUBLE_EQ (second.getPreference ("EditorScale", 1.0), c.scale) << "the save loads again";
        second.setPreference ("Unused", 3.0);
    }

    EXPECT_EQ (contentOf (file), saved);
}

const juce::String kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

INSTANTIATE_TEST_SUITE_P (Cases,
    SettingsOwnSave,
    ::testing::Values (
        // EditorScale 1.5 and one long value of another key.
        SettingsSaveCase { "LongOtherValue", [] (const juce::File& file)
            { ASSERT_TRUE (corpusFile ("settings", "settings-grows-on-save.settings").copyFileTo (file)); },
            1.5 },
        // A scale text that reads as its leading number, then 14,000 characters JUCE writes as
        // "&#94;".
        SettingsSaveCase { "LongScaleText", [] (const juce::File& file)
            { ASSERT_TRUE (file.replaceWithText (kHeader + "<PROPERTIES>\r\n  <VALUE name=\"EditorScale\" val=\"1.25" + juce::String::repeatedString ("^", 14000) + "\"/>\r\n</PROPERTIES>\r\n")); },
            1.25 }),
    testkit::ByName());
} // namespace
