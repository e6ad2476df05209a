/*
 * Checks the binary state a host stores, in both directions: blocks the processor writes are taken
 * apart byte by byte, and blocks packed by makeStateBlock from hand-written XML are restored and
 * read back. Results are seen through the real parameter values, the current preset path and the
 * number of change messages. The text sits between eight leading bytes and one zero byte, which is
 * where the offsets 8 and 9 come from. Every test has its own home folder, because a fresh state
 * already names a preset below "~".
 */
#include "TestSupport.h"
#include "tests/kit/CaseNames.h"

using namespace brannox_test;

namespace
{
// Adds nothing to its base; it gives these tests their suite name and serves the table-driven
// suite below as its fixture.
class StateBlockTest : public TempHomeTest
{
};

TEST_F (StateBlockTest, FreshInstanceWritesTheBlockLayout)
{
    KelmarundTemplateAudioProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const auto size = (int) block.getSize();
    // Guards the reads below: four bytes of magic, four of length and the closing zero make nine,
    // so anything longer has some text.
    ASSERT_GT (size, 9);

    EXPECT_EQ (juce::String (juce::CharPointer_ASCII (reinterpret_cast<const char*> (bytes)), 4), "VC2!");
    // The length is little-endian and counts only the text's bytes. A text of 300 bytes makes a
    // block of 309, with 2C 01 00 00 in bytes 4 to 7.
    EXPECT_EQ ((int) juce::ByteOrder::makeInt (bytes[4], bytes[5], bytes[6], bytes[7]), size - 9);
    EXPECT_EQ (bytes[size - 1], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), size - 9);
    EXPECT_FALSE (text.containsAnyOf ("\r\n")) << "one line";
    EXPECT_FALSE (text.containsChar (0));
    // The home folder is written as "~", so the expected text is the same whatever temporary
    // folder the test runs in.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Kelmarund presetPath=\"~/.local/share/Kelmarund/Brannox/Presets/Factory/Default.kmd\"><Parameters><PARAM id=\""))
        << text;
    EXPECT_TRUE (text.endsWith ("\"/></Parameters></Kelmarund>")) << text;

    // Parsed as well as compared, to show that the root carries the path and the Parameters child
    // and nothing more.
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 1);
    ASSERT_EQ (xml->getNumChildElements(), 1);

    const auto* parameters = xml->getChildByName ("Parameters");
    ASSERT_NE (parameters, nullptr);
    // The equal count catches a missing parameter, and at() throws on an identifier the processor
    // does not have, which fails the test.
    const auto values = realValues (processor);
    EXPECT_EQ (parameters->getNumChildElements(), (int) values.size());

    for (const auto* param : parameters->getChildWithTagNameIterator ("PARAM"))
        EXPECT_FLOAT_EQ ((float) param->getDoubleAttribute ("value"), values.at (param->getStringAttribute ("id")))
            << param->getStringAttribute ("id");
}

TEST_F (StateBlockTest, ValueSetJustBeforeSavingIsRestoredWithEverythingElse)
{
    KelmarundTemplateAudioProcessor source;
    // Non-default values throughout, so a parameter the block failed to carry would show up as its
    // default in the restored processor.
    setEveryParameterAwayFromDefault (source);
    source.getPresetManager().setCurrentPresetPath ("/somewhere/My Echo.kmd");

    // No message loop runs between the change and the save: the tree's own timer never flushed.
    setRealValue (source, "Feedback", -123.0f);
    juce::MemoryBlock block;
    source.getStateInformation (block);

    KelmarundTemplateAudioProcessor restored;
    // Listening starts after construction, so only what the restore sends is counted. Messages
    // still pending together are delivered as one.
    ChangeCounter changes (restored.getPresetManager());
    restored.setStateInformation (block.getData(), (int) block.getSize());

    const auto expected = realValues (source);
    const auto actual = realValues (restored);

    for (const auto& [id, value] : expected)
        EXPECT_FLOAT_EQ (actual.at (id), value) << id;

    // The literal needs a tolerance because the value has passed through the normalised 0..1 form.
    // The loop above compares two values that both went that way.
    EXPECT_NEAR (realValue (restored, "Feedback"), -123.0f, 1.0e-3f);
    // The test creates no such file: the path is restored as text, and the name is its last part
    // without the extension.
    EXPECT_EQ (restored.getPresetManager().getCurrentPresetPath(), "/somewhere/My Echo.kmd");
    EXPECT_EQ (restored.getPresetManager().getCurrentPresetName(), "My Echo");
    EXPECT_EQ (changes.deliver(), 1);
}

TEST_F (StateBlockTest, PathWithMarkupCharactersSurvives)
{
    KelmarundTemplateAudioProcessor source;
    // Characters that need escaping in an XML attribute: a bare quote would end the value, "&" and
    // "<" would break the markup, and a raw tab may be read back as a space.
    const juce::String path = "/tmp/a \"b\" & <c>\ttab/\xc3\xa9t\xc3\xa9.kmd";
    source.getPresetManager().setCurrentPresetPath (juce::CharPointer_UTF8 (path.toRawUTF8()));

    juce::MemoryBlock block;
    source.getStateInformation (block);
    KelmarundTemplateAudioProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (restored.getPresetManager().getCurrentPresetPath(), source.getPresetManager().getCurrentPresetPath());
}

// One block and what it must do. The path and the parameters are stated separately because either
// can be applied without the other.
struct RestoreCase
{
    const char* name;
    juce::String text;
    bool parametersApplied;
    // A row therefore cannot ask for a path that was cleared.
    juce::String expectedPath; // empty: unchanged
    // In the table this is 1 exactly where the path changes; applying parameters alone sends no
    // message.
    int messages;

    // Names the case in gtest output instead of dumping its bytes.
    friend void PrintTo (const RestoreCase& c, std::ostream* os) { *os << c.name; }
};

using StateRestoreRules = testkit::CaseTest<RestoreCase, StateBlockTest>;

// A Parameters child setting Feedback to -50 and leaving the rest out.
const juce::String kFeedbackOnly = "<Parameters><PARAM id=\"Feedback\" value=\"-50.0\"/></Parameters>";

// A path of the given length in characters, each written back as a character reference.
juce::String longPath (int length)
{
    // The slash and ".kmd" take five characters, so 4096 gives 4091 repeats and the length must be
    // at least 5. The repeated character takes three bytes in UTF-8, making 12278 bytes in all, so
    // the 4096 limit in the table is shown to count characters, not bytes.
    return "/" + juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) 0x97f3), length - 5) + ".kmd";
}

TEST_P (StateRestoreRules, AppliesWhatTheBlockHolds)
{
    const auto& c = GetParam();
    KelmarundTemplateAudioProcessor processor;
    const auto before = realValues (processor);
    const auto pathBefore = processor.getPresetManager().getCurrentPresetPath();
    ChangeCounter changes (processor.getPresetManager());

    const auto block = makeStateBlock (c.text);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    // A refused block must leave every parameter exactly as it was, not just Feedback.
    if (c.parametersApplied)
        EXPECT_FLOAT_EQ (realValue (processor, "Feedback"), -50.0f);
    else
        EXPECT_EQ (realValues (processor), before);

    EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath(), c.expectedPath.isEmpty() ? pathBefore : c.expectedPath);
    EXPECT_EQ (changes.deliver(), c.messages);
}

// The rows pin down that the root's name must match in case while the child's need not, and that
// an empty, absent or overlong path does not stop the parameters. In the row with extra children,
// the empty second Parameters element must not win over the first, or Feedback would not be -50.
INSTANTIATE_TEST_SUITE_P (Cases,
    StateRestoreRules,
    ::testing::Values (
        RestoreCase { "RootAndChild", "<Kelmarund presetPath=\"/p/A.kmd\">" + kFeedbackOnly + "</Kelmarund>", true, "/p/A.kmd", 1 },
        RestoreCase { "ChildInOtherCase", "<Kelmarund presetPath=\"/p/A.kmd\"><parameters><PARAM id=\"Feedback\" value=\"-50.0\"/></parameters></Kelmarund>", true, "/p/A.kmd", 1 },
        RestoreCase { "EmptyPath", "<Kelmarund presetPath=\"\">" + kFeedbackOnly + "</Kelmarund>", true, {}, 0 },
        RestoreCase { "NoPathAttribute", "<Kelmarund>" + kFeedbackOnly + "</Kelmarund>", true, {}, 0 },
        RestoreCase { "OnlyRootWithPath", "<Kelmarund presetPath=\"/p/B.kmd\"/>", false, "/p/B.kmd", 1 },
        RestoreCase { "RelativePathStoredAsFound", "<Kelmarund presetPath=\"B.kmd\"/>", false, "B.kmd", 1 },
        RestoreCase { "PathOfTheLongestKeptLength", "<Kelmarund presetPath=\"" + longPath (4096) + "\">" + kFeedbackOnly + "</Kelmarund>", true, longPath (4096), 1 },
        RestoreCase { "LongerPathDroppedParametersApplied", "<Kelmarund presetPath=\"" + longPath (4097) + "\">" + kFeedbackOnly + "</Kelmarund>", true, {}, 0 },
        RestoreCase { "ExtraChildrenAndAttributesIgnored", "<Kelmarund x=\"1\" presetPath=\"/p/C.kmd\"><Other/>" + kFeedbackOnly + "<Parameters/></Kelmarund>", true, "/p/C.kmd", 1 },
        RestoreCase { "RootInOtherCase", "<kelmarund presetPath=\"/p/D.kmd\">" + kFeedbackOnly + "</kelmarund>", false, {}, 0 }),
    testkit::ByName());

TEST_F (StateBlockTest, LengthFieldBeyondTheBytesIsCutToThem)
{
    const juce::String text = "<Kelmarund presetPath=\"/p/E.kmd\">" + kFeedbackOnly + "</Kelmarund>";

    // The full length drops only the closing zero byte, and the block must still load. Twenty
    // bytes end inside the attribute name, at "<Kelmarund presetPat", which is no valid XML, so
    // nothing may be applied. The text is ASCII, so its length in characters is also its length in
    // bytes.
    for (const auto keep : { text.length(), 20 })
    {
        KelmarundTemplateAudioProcessor processor;
        auto block = makeStateBlock (text);
        // Element 1 is bytes 4 to 7, the length field. It claims far more than the block holds, so
        // a reader that trusted it would run past the end.
        static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
        block.setSize ((size_t) (8 + keep));

        processor.setStateInformation (block.getData(), (int) block.getSize());
        const bool complete = keep == text.length();
        // Comparing with the flag tests both directions: the complete text must be applied and the
        // cut one must not.
        EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath() == "/p/E.kmd", complete);
        EXPECT_EQ (realValue (processor, "Feedback") == -50.0f, complete);
    }
}

// If the tree took over the spelling found in the block, the next save would write PARAMETERS, so
// both the live tree and the saved text are checked.
TEST_F (StateBlockTest, ParameterTypeStaysParametersAfterARestoreInOtherCase)
{
    KelmarundTemplateAudioProcessor processor;
    const auto block = makeStateBlock ("<Kelmarund><PARAMETERS><PARAM id=\"Feedback\" value=\"-50.0\"/></PARAMETERS></Kelmarund>");
    processor.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_TRUE (processor.getValueTreeState().state.hasType ("Parameters"));
    EXPECT_TRUE (stateText (processor).contains ("<Parameters><PARAM"));
}

// Presets go through the same reading of the Parameters child.
TEST_F (StateBlockTest, ValuesThatAreNoNumberFallBackToTheDefault)
{
    // Text counts only when all of it, surrounding spaces aside, is a finite decimal number. "2.5
    // Hz" is not read as 2.5 but gives the default 1.25, "0x10" gives 5 rather than 0 or 16, and
    // "1e999" overflows and gives 20. "-4.25e1" is a complete number and gives -42.5.
    struct ValueCase
    {
        const char* id;
        const char* text;
        float expected;
    };

    // Each text falls on a parameter whose default differs from what the text reads as.
    const std::vector<ValueCase> cases = {
        { "Feedback", "nan", 70.0f },
        { "Time", "abc", 250.0f },
        { "Output", "", 100.0f },
        { "Quality", "true", 1.0f },
        { "HighPass", "1e999", 20.0f },
        { "ModFrequency", "2.5 Hz", 1.25f },
        { "Buffer", "0x10", 5.0f },
        { "TimeDenominator", "-", 16.0f },
        { "ModRateDenominator", ".", 4.0f },
        { "ModRateNumerator", "-inf", 1.0f },
        // Numbers in the forms JUCE writes or reads are taken.
        { "Mix", "12.0", 12.0f },
        { "TimeNumerator", " 3 ", 3.0f },
        { "LowPass", "+4", 4.0f },
        { "ModDepth", "-4.25e1", -42.5f },
    };

    juce::String parameters;

    // All cases share one block, so each identifier may appear only once. The texts go in
    // unescaped and must not contain markup characters.
    for (const auto& c : cases)
        parameters << "<PARAM id=\"" << c.id << "\" value=\"" << c.text << "\"/>";

    KelmarundTemplateAudioProcessor processor;
    // Tells a fallback from a value left alone: a parameter the restore skipped would keep its
    // non-default value and fail.
    setEveryParameterAwayFromDefault (processor);
    const auto block = makeStateBlock ("<Kelmarund><Parameters>" + parameters + "</Parameters></Kelmarund>");
    processor.setStateInformation (block.getData(), (int) block.getSize());

    for (const auto& c : cases)
        EXPECT_NEAR (realValue (processor, c.id), c.expected, 1.0e-3f) << c.id << " \"" << c.text << "\"";
}
} // namespace
