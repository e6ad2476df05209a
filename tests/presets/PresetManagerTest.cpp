/*
 * Drives the preset manager of a plugin processor: loading, saving and stepping through .kmd
 * files, handling foreign or missing ones, and reading its path while another thread sets it. Each
 * test gets a new processor in its own home folder; tests write preset text there and check the
 * Mix value, the current name and path, the recorded alerts and the change messages. The message
 * count is a running total over the test, and messages pending together merge into one, so where
 * deliver() is called matters as much as the number expected.
 */
#include "TestSupport.h"
#include "tests/kit/CaseNames.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace brannox_test;

namespace
{
const juce::String kWarningTitle = "Kelmarund Brannox";

// The pieces are joined as they are: rootAttributes has to begin with a space and body has to end
// its own lines. The blank line after the declaration matches what savePreset is expected to
// write.
juce::String presetText (const juce::String& root, const juce::String& rootAttributes, const juce::String& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + root + rootAttributes + ">\r\n" + body + "</" + root + ">\r\n";
}

/** A preset file of ours with Mix set to the given value. */
juce::File writePreset (const juce::File& file, float mix)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (presetText ("Kelmarund", " product=\"Brannox\" version=\"1.0.1\"", "  <Parameters>\r\n    <PARAM id=\"Mix\" value=\"" + juce::String (mix) + "\"/>\r\n  </Parameters>\r\n"));
    return file;
}

class PresetManagerTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        processor = std::make_unique<KelmarundTemplateAudioProcessor>();
        // Alerts are stored instead of shown, so tests can inspect them. The lambda holds this,
        // which stays valid because TearDown destroys the processor before the fixture goes.
        manager().setAlertFunction ([this] (const juce::MessageBoxOptions& options)
            { alerts.push_back (options); });
        // A JUCE broadcaster queues nothing while it has no listeners, so registering after
        // construction starts the count at 0.
        changes = std::make_unique<ChangeCounter> (manager());
    }

    void TearDown() override
    {
        // The counter's destructor unregisters from the manager, so it has to run while the
        // processor still exists.
        changes.reset();
        processor.reset();
        TempHomeTest::TearDown();
    }

    kelmarund::PresetManager& manager() { return processor->getPresetManager(); }
    float mix() { return realValue (*processor, "Mix"); }

    std::unique_ptr<KelmarundTemplateAudioProcessor> processor;
    std::unique_ptr<ChangeCounter> changes;
    std::vector<juce::MessageBoxOptions> alerts;
};

TEST_F (PresetManagerTest, NewInstanceWithoutPresetsInstalled)
{
    EXPECT_EQ (manager().getCurrentPresetName(), "Default");
    EXPECT_EQ (manager().getCurrentPresetPath(), kelmarund::kDefaultPresetPath);
    EXPECT_TRUE (manager().getPresetList().isEmpty());

    manager().loadNextPreset();
    manager().loadPreviousPreset();

    EXPECT_EQ (manager().getCurrentPresetPath(), kelmarund::kDefaultPresetPath);
    EXPECT_EQ (changes->deliver(), 0);
    EXPECT_TRUE (alerts.empty());
}

// Code points put upper case first: B is 66, C is 67, a is 97. From B, next gives C and a, then
// wraps to B and C; going back from that C gives B, wraps to a, then C and B.
TEST_F (PresetManagerTest, StepsInCodePointOrderAndWrapsAround)
{
    const auto folder = home.getChildFile ("Presets");
    writePreset (folder.getChildFile ("a.kmd"), 3.0f);
    writePreset (folder.getChildFile ("B.kmd"), 1.0f);
    writePreset (folder.getChildFile ("C.kmd"), 2.0f);
    // The list is expected to hold three entries, so neither a file without the .kmd extension nor
    // a preset in a subfolder may count.
    folder.getChildFile ("notes.txt").replaceWithText ("not a preset");
    folder.getChildFile ("Sub").createDirectory();
    writePreset (folder.getChildFile ("Sub/Z.kmd"), 9.0f);

    EXPECT_EQ (manager().getPresetList().size(), 0) << "the default's folder does not exist";

    manager().loadPreset (folder.getChildFile ("B.kmd"));
    EXPECT_EQ (manager().getPresetList().size(), 3);

    std::vector<juce::String> forward;
    for (int i = 0; i < 4; ++i)
    {
        manager().loadNextPreset();
        forward.push_back (manager().getCurrentPresetName());
    }

    EXPECT_EQ (forward, (std::vector<juce::String> { "C", "a", "B", "C" }));
    EXPECT_FLOAT_EQ (mix(), 2.0f);

    std::vector<juce::String> backward;
    for (int i = 0; i < 4; ++i)
    {
        manager().loadPreviousPreset();
        backward.push_back (manager().getCurrentPresetName());
    }

    EXPECT_EQ (backward, (std::vector<juce::String> { "B", "a", "C", "B" }));
    EXPECT_FLOAT_EQ (mix(), 1.0f);
}

// A list of one wraps onto itself, and the step loads the file again although it is already
// current. Mix is moved to 50 before each step, so only a reload brings back 4.
TEST_F (PresetManagerTest, SingleCurrentFileIsReloadedByBothSteps)
{
    const auto only = writePreset (home.getChildFile ("Only/One.kmd"), 4.0f);
    manager().loadPreset (only);
    EXPECT_EQ (changes->deliver(), 1);

    setRealValue (*processor, "Mix", 50.0f);
    manager().loadNextPreset();
    EXPECT_FLOAT_EQ (mix(), 4.0f);
    EXPECT_EQ (changes->deliver(), 2);

    setRealValue (*processor, "Mix", 50.0f);
    manager().loadPreviousPreset();
    EXPECT_FLOAT_EQ (mix(), 4.0f);
    EXPECT_EQ (manager().getCurrentPresetPath(), only.getFullPathName());
}

// Kept.kmd stays in the folder, so the list is never empty. A step from a preset that is not
// listed goes to the default, Mix 35, and not to that neighbour, Mix 1.
TEST_F (PresetManagerTest, CurrentPresetMissingFromItsFolderLoadsTheDefault)
{
    writePreset (factoryFolder().getChildFile ("Default.kmd"), 35.0f);
    const auto folder = home.getChildFile ("User");
    writePreset (folder.getChildFile ("Kept.kmd"), 1.0f);

    for (const auto* current : { "Gone.kmd", "NoExtension" })
    {
        const auto file = writePreset (folder.getChildFile (current), 7.0f);
        manager().loadPreset (file);
        ASSERT_FLOAT_EQ (mix(), 7.0f);
        file.deleteFile();
        if (juce::String (current) == "NoExtension")
            writePreset (file, 7.0f); // exists, but is not listed without the extension

        manager().loadNextPreset();

        EXPECT_EQ (manager().getCurrentPresetName(), "Default") << current;
        EXPECT_EQ (manager().getCurrentPresetPath(), factoryFolder().getChildFile ("Default.kmd").getFullPathName());
        EXPECT_FLOAT_EQ (mix(), 35.0f);
    }
}

TEST_F (PresetManagerTest, MissingDefaultLeavesEverythingAsItWas)
{
    manager().setCurrentPresetPath (home.getChildFile ("Elsewhere/Lost.kmd").getFullPathName());
    // Delivers the message from setCurrentPresetPath now. Left pending, it would merge with one
    // sent by the step, and the final count of 1 could not tell them apart.
    changes->deliver();
    setRealValue (*processor, "Mix", 42.0f);

    manager().loadPreviousPreset();

    EXPECT_EQ (manager().getCurrentPresetName(), "Lost");
    EXPECT_FLOAT_EQ (mix(), 42.0f);
    EXPECT_EQ (changes->deliver(), 1);
}

struct ForeignCase
{
    const char* name;
    juce::String root;
    juce::String attributes;

    // Names the case in gtest output instead of dumping its bytes.
    friend void PrintTo (const ForeignCase& c, std::ostream* os) { *os << c.name; }
};

using ForeignPresetFile = testkit::CaseTest<ForeignCase, PresetManagerTest>;

// After a failed load the path stays on A.kmd, so the second step starts there again and meets the
// same file: one alert per attempt. The foreign file holds Mix 90, so a Mix of 5 shows that
// nothing was applied from it.
TEST_P (ForeignPresetFile, WarnsAndKeepsTheCurrentPreset)
{
    const auto folder = home.getChildFile ("Mixed");
    const auto good = writePreset (folder.getChildFile ("A.kmd"), 5.0f);
    const auto foreign = folder.getChildFile ("B Foreign.kmd");
    foreign.replaceWithText (presetText (GetParam().root, GetParam().attributes, "  <Parameters>\r\n    <PARAM id=\"Mix\" value=\"90.0\"/>\r\n  </Parameters>\r\n"));

    manager().loadPreset (good);
    ASSERT_EQ (changes->deliver(), 1);

    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        manager().loadNextPreset();

        ASSERT_EQ ((int) alerts.size(), attempt) << "the next step tries the same file again";
        const auto& alert = alerts.back();
        EXPECT_EQ (alert.getIconType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (alert.getTitle(), kWarningTitle);
        EXPECT_EQ (alert.getMessage(),
            "Unable to read data from preset \"B Foreign\": incompatible format. Please remove this file from the preset folder.");
        ASSERT_EQ (alert.getNumButtons(), 1);
        EXPECT_EQ (alert.getButtonText (0), "OK");

        EXPECT_EQ (manager().getCurrentPresetPath(), good.getFullPathName());
        EXPECT_FLOAT_EQ (mix(), 5.0f);
    }

    EXPECT_EQ (changes->deliver(), 1);
}

// The root name and the product must both match exactly, including case, and a missing product
// counts as a mismatch. A version of 1.0.1 does not make up for a wrong product.
INSTANTIATE_TEST_SUITE_P (Cases,
    ForeignPresetFile,
    ::testing::Values (
        ForeignCase { "OtherRoot", "Preset", " product=\"Brannox\"" },
        ForeignCase { "RootInOtherCase", "kelmarund", " product=\"Brannox\"" },
        ForeignCase { "OtherProduct", "Kelmarund", " product=\"Quillet\" version=\"1.0.1\"" },
        ForeignCase { "ProductInOtherCase", "Kelmarund", " product=\"brannox\" version=\"1.0.1\"" },
        ForeignCase { "NoProduct", "Kelmarund", " version=\"1.0.1\"" }),
    testkit::ByName());

// The version may be newer, empty or absent, and attribute order does not matter. Unlike the root,
// the Parameters child matches in other case, and the unknown Extra element is ignored.
TEST_F (PresetManagerTest, AnyVersionLoadsAndOtherCaseParametersChildIsAccepted)
{
    const auto folder = home.getChildFile ("Versions");
    const juce::String body = "  <PARAMETERS>\r\n    <PARAM id=\"Mix\" value=\"11.0\"/>\r\n  </PARAMETERS>\r\n  <Extra/>\r\n";

    for (const auto* attributes : { " product=\"Brannox\" version=\"9.9\"", " version=\"\" product=\"Brannox\"", " product=\"Brannox\"" })
    {
        // Each pass uses the same path, so Mix is moved away from 11 first to prove that this pass
        // did the load.
        setRealValue (*processor, "Mix", 50.0f);
        const auto file = folder.getChildFile ("V.kmd");
        folder.createDirectory();
        file.replaceWithText (presetText ("Kelmarund", attributes, body));

        manager().loadPreset (file);

        EXPECT_FLOAT_EQ (mix(), 11.0f) << attributes;
        EXPECT_EQ (manager().getCurrentPresetPath(), file.getFullPathName());
    }

    EXPECT_TRUE (alerts.empty());
}

TEST_F (PresetManagerTest, SavedPresetReadsBackWithEveryValueInJuceDefaultFormat)
{
    setEveryParameterAwayFromDefault (*processor);
    setRealValue (*processor, "Time", 123.5f); // set just before saving: no timer has flushed it
    const auto saved = realValues (*processor);
    const auto file = home.getChildFile ("Round Trip.kmd");

    manager().savePreset (file);
    EXPECT_EQ (manager().getCurrentPresetPath(), file.getFullPathName());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Kelmarund product=\"Brannox\" version=\"1.0.1\">\r\n  <Parameters>\r\n    <PARAM id=\""))
        << text;
    EXPECT_TRUE (text.endsWith ("\"/>\r\n  </Parameters>\r\n</Kelmarund>\r\n")) << text;
    // With all CR LF pairs removed, any CR or LF left would be one that stood alone; -1 means
    // there is none.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";
    EXPECT_EQ (text.indexOf ("\t"), -1);

    KelmarundTemplateAudioProcessor other;
    other.getPresetManager().loadPreset (file);
    const auto loaded = realValues (other);

    for (const auto& [id, value] : saved)
        EXPECT_FLOAT_EQ (loaded.at (id), value) << id;

    EXPECT_NEAR (realValue (other, "Time"), 123.5f, 1.0e-3f);
    EXPECT_EQ (other.getPresetManager().getCurrentPresetName(), "Round Trip");
}

TEST_F (PresetManagerTest, SavingIntoAMissingFolderFailsSilently)
{
    const auto before = manager().getCurrentPresetPath();
    const auto target = home.getChildFile ("No Such Folder/New.kmd");

    manager().savePreset (target);

    EXPECT_FALSE (target.exists());
    EXPECT_FALSE (target.getParentDirectory().exists()) << "no folder is created";
    EXPECT_EQ (manager().getCurrentPresetPath(), before);
    EXPECT_EQ (changes->deliver(), 0);
}

TEST_F (PresetManagerTest, SavingTwiceReplacesTheFileAndBroadcastsEachTime)
{
    const auto target = home.getChildFile ("Twice");
    target.replaceWithText (juce::String::repeatedString ("old content that is much longer than a preset ", 200));

    setRealValue (*processor, "Mix", 10.0f);
    manager().savePreset (target);
    EXPECT_EQ (changes->deliver(), 1);
    EXPECT_EQ (target.getFileName(), "Twice") << "no extension is added";

    setRealValue (*processor, "Mix", 20.0f);
    manager().savePreset (target);
    // The path is the same as after the first save, yet a second message is sent.
    EXPECT_EQ (changes->deliver(), 2);

    const auto xml = juce::parseXML (target);
    ASSERT_NE (xml, nullptr) << "replaced whole";
    const auto* mixEntry = xml->getChildByName ("Parameters")->getChildByAttribute ("id", "Mix");
    ASSERT_NE (mixEntry, nullptr);
    EXPECT_FLOAT_EQ ((float) mixEntry->getDoubleAttribute ("value"), 20.0f);
    // findFiles alone also lists hidden files but no folders, so Twice has to be the only file
    // directly in the home folder.
    EXPECT_EQ (target.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1) << "no temporary file left";
}

// Paths of different letters and lengths make a torn read visible, since a mixture equals neither
// string. The default is accepted too, because the reader may run before the writer's first
// change.
TEST_F (PresetManagerTest, PathIsReadWhileAnotherThreadChangesIt)
{
    const juce::String first = "/presets/" + juce::String::repeatedString ("a", 300) + ".kmd";
    const juce::String second = "/presets/" + juce::String::repeatedString ("b", 200) + ".kmd";
    std::atomic<bool> stop { false };

    std::thread writer ([&]
        {
        for (int i = 0; ! stop; ++i)
            manager().setCurrentPresetPath (i % 2 == 0 ? first : second); });

    for (int i = 0; i < 20000; ++i)
    {
        const auto path = manager().getCurrentPresetPath();
        ASSERT_TRUE (path == first || path == second || path == kelmarund::kDefaultPresetPath) << path;
        const auto state = manager().createStateXml();
        const auto stored = state->getStringAttribute ("presetPath");
        ASSERT_TRUE (stored == first || stored == second || stored == kelmarund::kDefaultPresetPath);
    }

    // The writer loops until stop is set, so this has to come before join, which would otherwise
    // wait for ever.
    stop = true;
    writer.join();
}
} // namespace
