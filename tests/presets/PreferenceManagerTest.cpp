/*
 * Checks what the preference manager reads from its settings file and when it writes it. A test
 * typically lets one manager make a change, then looks at the raw file or asks a second manager,
 * because the first could answer from memory. The table test feeds in whole file contents, each
 * with the scale to be read and whether a change may replace the file. The remaining tests put a
 * folder or a pipe at the settings path, and check the all-users file that serves as a fallback.
 */
#include "TestSupport.h"

#include "core/PreferenceManager.h"
#include "tests/kit/CaseNames.h"

using namespace brannox_test;

namespace
{
class PreferenceManagerTest : public TempHomeTest
{
protected:
    juce::File settingsFile() const { return temporaryHome.settingsFile(); }
};

TEST_F (PreferenceManagerTest, FirstChangeCreatesTheFileAtOnce)
{
    kelmarund::PreferenceManager preferences;
    EXPECT_DOUBLE_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
    EXPECT_FALSE (settingsFile().exists()) << "reading creates nothing";

    preferences.setPreference ("EditorScale", 1.4);

    // No message loop has run, so this is not JUCE's delayed save.
    ASSERT_TRUE (settingsFile().existsAsFile());
    // The whole text is compared, CRLF line ends and indentation included, so any change to the
    // written format fails here.
    EXPECT_EQ (settingsFile().loadFileAsString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n  <VALUE name=\"EditorScale\" val=\"1.4\"/>\r\n</PROPERTIES>\r\n");

    kelmarund::PreferenceManager another;
    EXPECT_DOUBLE_EQ (another.getPreference ("EditorScale", 1.0), 1.4);
}

TEST_F (PreferenceManagerTest, RepeatedValueWritesOnceAndEveryChangeWritesAgain)
{
    kelmarund::PreferenceManager preferences;
    preferences.setPreference ("EditorScale", 1.2);
    // With the file gone, whether it reappears tells if the next call wrote anything.
    ASSERT_TRUE (settingsFile().deleteFile());

    preferences.setPreference ("EditorScale", 1.2);
    EXPECT_FALSE (settingsFile().exists()) << "an unchanged value is not written again";

    // Only the file was deleted, so this also shows that a manager whose file has vanished creates
    // it again on the next change.
    preferences.setPreference ("EditorScale", 1.6);
    ASSERT_TRUE (settingsFile().exists());
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("val=\"1.6\""));
}

TEST_F (PreferenceManagerTest, KeysAreCaseSensitive)
{
    settingsFile().getParentDirectory().createDirectory();
    // The name differs from the key only in case, so a lookup that ignored case would give 1.8
    // instead of the default 1.0.
    settingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n  <VALUE name=\"editorscale\" val=\"1.8\"/>\r\n</PROPERTIES>\r\n");

    kelmarund::PreferenceManager preferences;
    EXPECT_DOUBLE_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
}

struct SettingsCase
{
    // ByName makes the test's name from this, and GoogleTest needs those names to be unique within
    // the suite.
    const char* name;
    // A std::string rather than a C string, because some contents hold zero bytes.
    std::string content;
    // The scale read before anything is written, with 1.0 as the default asked for.
    double expected;
    // Whether setting a new scale replaces the file; when false, its bytes must stay as they were.
    bool writable;

    // Names the case in gtest output instead of dumping its bytes.
    friend void PrintTo (const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

using SettingsFileContent = testkit::CaseTest<SettingsCase, PreferenceManagerTest>;

// A file that is not a settings file is never overwritten; a readable one with odd values is.
TEST_P (SettingsFileContent, IsReadAsTheCaseSays)
{
    const auto& c = GetParam();
    settingsFile().getParentDirectory().createDirectory();
    // replaceWithData deletes the file for empty data.
    ASSERT_TRUE (c.content.empty() ? settingsFile().create().wasOk() : settingsFile().replaceWithData (c.content.data(), c.content.size()));

    {
        kelmarund::PreferenceManager preferences;
        EXPECT_DOUBLE_EQ (preferences.getPreference ("EditorScale", 1.0), c.expected);
        preferences.setPreference ("EditorScale", 1.8);
    }

    juce::MemoryBlock after;
    settingsFile().loadFileAsData (after);
    // The sizes are compared first, so memcmp only runs over two blocks of equal length.
    const auto unchanged = after.getSize() == c.content.size() && std::memcmp (after.getData(), c.content.data(), c.content.size()) == 0;
    EXPECT_EQ (unchanged, ! c.writable);

    if (c.writable)
    {
        // Changed bytes alone could be a damaged file; a new manager shows that the result can be
        // read back.
        kelmarund::PreferenceManager reader;
        EXPECT_DOUBLE_EQ (reader.getPreference ("EditorScale", 1.0), 1.8);
    }
}

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
const std::string kStoredValue = "<VALUE name=\"EditorScale\" val=\"1.6\"/>";
// Must follow kStoredValue, as these strings are initialised from top to bottom. The Stored row
// accepts this document, while Huge, DocumentType and ZeroByteAfterTheDocument hold the same one
// with a single addition, so the addition alone accounts for their refusal.
const std::string kStored = "<PROPERTIES>" + kStoredValue + "</PROPERTIES>";

std::string repeated (const std::string& text, int times)
{
    std::string result;

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}

// Refused contents come first, then the readable ones. Contents with zero bytes give their length,
// since a string made from a plain literal stops at the first zero. The literal in
// JuceBinaryFormat is split so that the E of EditorScale and the 1 of 1.6 are not read as further
// hex digits of the escape before them; its pieces add up to 8 + 12 + 4 = 24 bytes. Among the
// readable rows, text that is no number gives 0.0, but "nan" gives the default.
INSTANTIATE_TEST_SUITE_P (Cases,
    SettingsFileContent,
    ::testing::Values (
        SettingsCase { "NotXml", "EditorScale=1.6\n", 1.0, false },
        SettingsCase { "Truncated", kHeader + "<PROPERTIES>\r\n  <VALUE name=\"EditorScale\" val=\"1.6\"", 1.0, false },
        SettingsCase { "OtherRoot", kHeader + "<SETTINGS><VALUE name=\"EditorScale\" val=\"1.6\"/></SETTINGS>", 1.0, false },
        SettingsCase { "Binary", std::string ("\x00\xff\x13\x37garbage\x00\x01", 13), 1.0, false },
        SettingsCase { "Huge", kHeader + "<PROPERTIES>" + std::string (200000, ' ') + "<VALUE name=\"EditorScale\" val=\"1.6\"/></PROPERTIES>", 1.0, false },
        SettingsCase { "Empty", "", 1.0, false },
        SettingsCase { "DocumentType", kHeader + "<!DOCTYPE PROPERTIES>" + kStored, 1.0, false },
        SettingsCase { "NestedTooDeep", kHeader + "<PROPERTIES>" + repeated ("<a>", 70) + repeated ("</a>", 70) + "</PROPERTIES>", 1.0, false },
        SettingsCase { "InvalidUtf8", kHeader + "<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.6\xff\"/></PROPERTIES>", 1.0, false },
        SettingsCase { "ZeroByteAfterTheDocument", kHeader + kStored + std::string (1, '\0'), 1.0, false },
        SettingsCase { "ProcessingInstructionThenText", kHeader + "<PROPERTIES><?x?>y</PROPERTIES>", 1.0, false },
        SettingsCase { "JuceBinaryFormat", std::string ("PROP\x01\x00\x00\x00"
                                                        "EditorScale\x00"
                                                        "1.6\x00",
                                               24),
            1.0,
            false },
        SettingsCase { "ValueWithoutVal", kHeader + "<PROPERTIES><VALUE name=\"EditorScale\"/></PROPERTIES>", 1.0, false },
        SettingsCase { "ValueWithoutName", kHeader + "<PROPERTIES><VALUE val=\"1.6\"/></PROPERTIES>", 1.0, false },
        SettingsCase { "ValueHoldingAnElement", kHeader + "<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.6\"><x/></VALUE></PROPERTIES>", 1.0, false },
        SettingsCase { "OtherElementBesideTheValues", kHeader + "<PROPERTIES><OTHER/>" + kStoredValue + "</PROPERTIES>", 1.0, false },
        SettingsCase { "TagsInOtherCase", kHeader + "<properties><value name=\"EditorScale\" val=\"1.6\"/></properties>", 1.6, true },
        SettingsCase { "NoValues", kHeader + "<PROPERTIES/>", 1.0, true },
        SettingsCase { "TextValueReadsAsZero", kHeader + "<PROPERTIES><VALUE name=\"EditorScale\" val=\"big\"/></PROPERTIES>", 0.0, true },
        SettingsCase { "NotANumber", kHeader + "<PROPERTIES><VALUE name=\"EditorScale\" val=\"nan\"/></PROPERTIES>", 1.0, true },
        SettingsCase { "Stored", kHeader + kStored, 1.6, true }),
    testkit::ByName());

TEST_F (PreferenceManagerTest, SettingsPathThatIsAFolderOrPipeIsLeftAlone)
{
    // Makes a folder with the settings file's own name, along with the folders above it.
    settingsFile().createDirectory();
    {
        kelmarund::PreferenceManager preferences;
        EXPECT_DOUBLE_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
        preferences.setPreference ("EditorScale", 1.8);
    }
    EXPECT_TRUE (settingsFile().isDirectory());
    // Only the folder in the file's place goes. Its parent stays, and mkfifo needs it because it
    // creates no folders.
    settingsFile().deleteRecursively();

    // Opening a pipe for reading would block until some writer appeared.
    ASSERT_EQ (mkfifo (settingsFile().getFullPathName().toRawUTF8(), 0600), 0);
    kelmarund::PreferenceManager preferences;
    EXPECT_DOUBLE_EQ (preferences.getPreference ("EditorScale", 1.0), 1.0);
    // Nothing is checked after this call: reaching the end of the test without blocking is the
    // result.
    preferences.setPreference ("EditorScale", 1.8);
}
} // namespace

namespace
{
// Runs only inside the private /var that CTest gives it (with-private-var.sh).
class AllUsersSettings : public PreferenceManagerTest
{
protected:
    void SetUp() override
    {
        // Tested before the base set-up. GTEST_SKIP returns from here and GoogleTest then leaves
        // out the test body, so a run without the variable does not write to the real /var.
        if (std::getenv ("BRANNOX_PRIVATE_VAR") == nullptr)
            GTEST_SKIP() << "needs a private /var";

        PreferenceManagerTest::SetUp();
    }

    // An absolute path outside HOME, so the temporary home does not redirect it.
    const juce::File common { "/var/Kelmarund/Brannox/Brannox.settings" };
};

TEST_F (AllUsersSettings, AreAFallbackAndNeverWritten)
{
    ASSERT_TRUE (common.getParentDirectory().createDirectory());
    const juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n  <VALUE name=\"EditorScale\" val=\"1.6\"/>\r\n</PROPERTIES>\r\n";
    ASSERT_TRUE (common.replaceWithText (text));

    {
        kelmarund::PreferenceManager preferences;
        EXPECT_DOUBLE_EQ (preferences.getPreference ("EditorScale", 1.0), 1.6) << "only the all-users file has it";

        // The new value goes to the user's file, which from then on hides the 1.6 of the all-users
        // file.
        preferences.setPreference ("EditorScale", 1.2);
        EXPECT_DOUBLE_EQ (preferences.getPreference ("EditorScale", 1.0), 1.2) << "the user's own value comes first";
        EXPECT_TRUE (settingsFile().loadFileAsString().contains ("val=\"1.2\""));
    }

    // Compared once the manager is gone, so a write made by its destructor would show as well.
    EXPECT_EQ (common.loadFileAsString(), text);
}
} // namespace
