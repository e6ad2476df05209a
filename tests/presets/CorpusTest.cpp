/*
 * Each corpus file becomes a test case of its own: presets go through a processor's preset
 * manager, settings files are copied to the place under the temporary home that a
 * PreferenceManager created afterwards reads. Two suites take every file of their kind and ask
 * only for finite, stable results, whether or not the file is accepted. The two "today-*" suites
 * ask for more: what was read must be written back byte for byte, apart from unused settings keys.
 */
#include "TestSupport.h"

#include "core/PreferenceManager.h"
#include "tests/kit/Corpus.h"
#include "tests/kit/Watchdog.h"

#include <cmath>

using namespace brannox_test;

// Every preset and settings file of the corpus, read in-process as the preset bar and the editor
// read them.
namespace
{
// The ASSERT leaves only this helper, not the calling test. NaN fails the check as well as a value
// outside the range.
void expectFiniteAndInRange (KelmarundTemplateAudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        // getValue() is normalised to 0..1 while the range bounds are real units, so the value is
        // converted before comparing.
        const auto value = ranged->convertFrom0to1 (ranged->getValue());
        const auto& range = ranged->getNormalisableRange();
        EXPECT_TRUE (std::isfinite (value) && value >= range.start && value <= range.end) << ranged->getParameterID() << " " << value;
    }
}

// The aliases below all name this one class; TEST_P and INSTANTIATE_TEST_SUITE_P match by the
// alias, so each stays a separate suite with its own file list.
class CorpusFileTest : public TempHomeTest, public ::testing::WithParamInterface<juce::File>
{
protected:
    juce::File settingsFile() const { return home.getChildFile ("Kelmarund/Brannox/Brannox.settings"); }

    // Works on a copy so the corpus file is never written to. It uses EXPECT because an ASSERT
    // cannot stand in a function that returns a value.
    juce::File copyToSettings() const
    {
        settingsFile().getParentDirectory().createDirectory();
        EXPECT_TRUE (GetParam().copyFileTo (settingsFile()));
        return settingsFile();
    }
};

// GoogleTest needs these names to be unique within a suite and free of punctuation, so a raw file
// name would not do.
const auto nameOfFile = [] (const auto& info)
{ return corpusTestName (info.param); };

using PresetCorpus = CorpusFileTest;

TEST_P (PresetCorpus, LeavesFiniteValuesAndAStateThatLoadsAgain)
{
    KelmarundTemplateAudioProcessor processor;
    // With the parameters left at their defaults, a state that restored nothing would still match
    // the fresh second processor below.
    setEveryParameterAwayFromDefault (processor);
    processor.getPresetManager().setAlertFunction ([] (const juce::MessageBoxOptions&) {});

    {
        // The inner scope limits the two-second bound to the load. Exceeding it ends the whole
        // process, so later cases do not run either.
        const Watchdog watchdog ("loading the preset " + GetParam().getFileName().toStdString());
        processor.getPresetManager().loadPreset (GetParam());
    }

    expectFiniteAndInRange (processor);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    KelmarundTemplateAudioProcessor second;
    second.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (realValues (second), realValues (processor));
    EXPECT_EQ (second.getPresetManager().getCurrentPresetPath(), processor.getPresetManager().getCurrentPresetPath());
}

INSTANTIATE_TEST_SUITE_P (Corpus, PresetCorpus, ::testing::ValuesIn (corpusFiles ("preset")), nameOfFile);

using SettingsCorpus = CorpusFileTest;

// A file is either a settings file, which then takes the new scale, or refused, and then left as
// it was while the editor works at the default scale.
TEST_P (SettingsCorpus, GivesAFiniteScaleAndIsEitherUpdatedOrLeftAlone)
{
    const auto before = contentOf (copyToSettings());

    {
        const Watchdog watchdog ("reading and writing the settings file " + GetParam().getFileName().toStdString());
        kelmarund::PreferenceManager preferences;
        EXPECT_TRUE (std::isfinite (preferences.getPreference ("EditorScale", 1.0)));
        preferences.setPreference ("EditorScale", 1.8);
    }

    // A new object, made after the first is gone, so the check does not rest on what the first one
    // held in memory.
    kelmarund::PreferenceManager reader;
    const auto scale = reader.getPreference ("EditorScale", 1.0);

    // Unchanged bytes count as a refusal, so a corpus file must not already hold 1.8 exactly as
    // the plug-in writes it.
    if (contentOf (settingsFile()) == before)
        EXPECT_EQ (scale, 1.0) << "an unchanged file was refused, so only the default can be read";
    else
        EXPECT_EQ (scale, 1.8);
}

INSTANTIATE_TEST_SUITE_P (Corpus, SettingsCorpus, ::testing::ValuesIn (corpusFiles ("settings")), nameOfFile);

// Files written by the plug-in as it was before are read exactly as then: written again from what
// was read, they give the same bytes.
using EarlierPreset = CorpusFileTest;

TEST_P (EarlierPreset, SavesTheSameBytesAgain)
{
    KelmarundTemplateAudioProcessor processor;
    const auto file = home.getChildFile (GetParam().getFileName());
    ASSERT_TRUE (GetParam().copyFileTo (file));

    processor.getPresetManager().loadPreset (file);
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath(), file.getFullPathName());

    // A new name, so a save that wrote nothing leaves no file and contentOf fails.
    const auto again = home.getChildFile ("again.kmd");
    processor.getPresetManager().savePreset (again);
    EXPECT_EQ (contentOf (again), contentOf (GetParam()));
}

INSTANTIATE_TEST_SUITE_P (Corpus, EarlierPreset, ::testing::ValuesIn (corpusFiles ("preset", "today-*")), nameOfFile);

using EarlierSettings = CorpusFileTest;

// The lines of a settings file that name a key the plug-in does not use; it drops them.
juce::String withoutUnusedKeys (const juce::String& text)
{
    // Only "\n" splits, so a "\r" stays on its line and the joined text keeps its line endings.
    // The filter relies on one VALUE element per line.
    auto lines = juce::StringArray::fromTokens (text, "\n", "");
    lines.strings.removeIf ([] (const juce::String& line)
        { return line.contains ("<VALUE name=") && ! line.contains ("<VALUE name=\"EditorScale\""); });
    return lines.joinIntoString ("\n");
}

TEST_P (EarlierSettings, WriteTheSameBytesAgain)
{
    const auto original = contentOf (copyToSettings());
    kelmarund::PreferenceManager preferences;
    const auto scale = preferences.getPreference ("EditorScale", 1.0);

    // Moves the scale away and back, for example 1.0 to 1.2 to 1.0. Without the detour, a file
    // that was never written would also equal the original.
    preferences.setPreference ("EditorScale", scale + 0.2);
    EXPECT_NE (contentOf (settingsFile()), original) << "the file was read as a settings file";

    preferences.setPreference ("EditorScale", scale);
    EXPECT_EQ (contentOf (settingsFile()).toString(), withoutUnusedKeys (original.toString()));
}

INSTANTIATE_TEST_SUITE_P (Corpus, EarlierSettings, ::testing::ValuesIn (corpusFiles ("settings", "today-*")), nameOfFile);
} // namespace
