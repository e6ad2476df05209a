/*
 * Small builders damage or stretch a well-formed document, and the tests feed the results to one
 * processor through setStateInformation and loadPreset. The fixture first moves the parameters off
 * their defaults, then records their values and the preset path and starts counting change
 * messages and alerts. The tables of bad input are checked against that record after their cases.
 * The last test approaches the parser's limits on depth, size and attribute count from both sides,
 * so there the accepted documents must change the instance and the rejected ones must not.
 */
#include "TestSupport.h"

#include <functional>

using namespace brannox_test;

// Bad outside input, as a host project's state block or as a preset file: each must leave the
// instance exactly as it was, without a change message. CI also runs this file's tests under
// valgrind, which catches any read past the given bytes.
namespace
{
const juce::String kGoodParameters = "<Parameters><PARAM id=\"Mix\" value=\"99.0\"/></Parameters>";
const juce::String kGoodState = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Kelmarund presetPath=\"/p/Good.kmd\">" + kGoodParameters + "</Kelmarund>";
const juce::String kGoodPreset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Kelmarund product=\"Brannox\" version=\"1.0.1\">" + kGoodParameters + "</Kelmarund>\r\n";

juce::MemoryBlock bytesOf (const juce::String& text)
{
    // The byte count leaves out the string's terminating zero, so the block ends with the last
    // character.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

juce::MemoryBlock withLength (juce::MemoryBlock block, juce::uint32 length)
{
    // The second 32-bit word of the header, bytes 4 to 7, holds the text length in little-endian
    // order. The block needs at least these eight bytes. It came in by value, so the caller's
    // block keeps its own length.
    static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian (length);
    return block;
}

juce::MemoryBlock withByte (juce::MemoryBlock block, size_t offset, char value)
{
    // The offset counts from the start of the header, not of the text, and must lie inside the
    // block.
    static_cast<char*> (block.getData())[offset] = value;
    return block;
}

juce::MemoryBlock operator+ (juce::MemoryBlock block, const char* bytes)
{
    // strlen stops at the first zero byte, so this can append invalid UTF-8 but not an embedded
    // zero.
    block.append (bytes, std::strlen (bytes));
    return block;
}

/** A block header in front of raw bytes, with no zero byte after them. */
juce::MemoryBlock withText (const juce::MemoryBlock& text)
{
    // An empty state block supplies the header, and cutting it to 8 bytes drops whatever followed.
    // For 4096 bytes of noise the result is 4104 bytes long with 4096 in the length word, so the
    // length is right and only the text is at fault.
    auto block = withLength (makeStateBlock ({}), (juce::uint32) text.getSize());
    block.setSize (8);
    block.append (text.getData(), text.getSize());
    return block;
}

juce::MemoryBlock truncated (juce::MemoryBlock block, size_t size)
{
    // The length word is left alone, so a shortened state block announces more text than it holds.
    block.setSize (size);
    return block;
}

juce::MemoryBlock binaryNoise (size_t size, juce::int64 seed)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    juce::MemoryBlock block (size);
    juce::Random random (seed);
    random.fillBitsRandomly (block.getData(), block.getSize());
    return block;
}

// Nesting far deeper than a thread's stack could follow if the parser recursed into it.
juce::String deeplyNested (const juce::String& root, int levels)
{
    // The root text may carry attributes because it is used only for the opening tag; no element
    // opened here is closed, apart from the good parameters. 300000 levels take 900000 bytes,
    // which stays below the 1 MiB that the limits test expects to be read, so size alone is no
    // ground for refusal.
    return "<" + root + ">" + juce::String::repeatedString ("<a>", levels) + kGoodParameters;
}

/** The text's bytes, a zero byte, then more text. */
juce::MemoryBlock withZeroByteAfter (const juce::String& text, const char* after)
{
    // The single byte appended is the literal's own terminator. It needs an explicit count, since
    // operator+ measures with strlen and would add nothing.
    auto content = bytesOf (text);
    content.append ("", 1);
    content.append (after, std::strlen (after));
    return content;
}

/** A state block whose preset path holds the given bytes as they stand. */
juce::MemoryBlock withPathBytes (const char* bytes)
{
    // The pieces are joined as raw memory, because the path bytes are mostly not valid UTF-8 and
    // must not pass through a juce::String.
    return withText (bytesOf ("<Kelmarund presetPath=\"/p/") + bytes + "\">" + kGoodParameters.toRawUTF8() + "</Kelmarund>");
}

// A document type that defines entities and points at another file.
juce::String withDocumentType (const juce::File& secret, const juce::String& body)
{
    // The entity refers to itself twice, so a parser that expanded it would never finish. The
    // system identifier names a file that does exist, so following it would not simply fail.
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE Kelmarund SYSTEM \"" + secret.getFullPathName() + "\" [ <!ENTITY e \"&e;&e;\"> ]>\n" + body;
}

void leaveMissing (const juce::File&) {}
void makeFolder (const juce::File& file)
{
    file.createDirectory();
}
void makePipe (const juce::File& file)
{
    // Opening a pipe for reading blocks until a writer appears, and none does here. A loader that
    // opened it like a regular file would hang the test.
    mkfifo (file.getFullPathName().toRawUTF8(), 0600);
}
void linkToEndlessDevice (const juce::File& file)
{
    // This device never reports an end, so reading the link until end of file would not return.
    juce::File ("/dev/zero").createSymbolicLink (file, true);
}

class UntrustedInput : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the home folder is used below.
        TempHomeTest::SetUp();
        processor = std::make_unique<KelmarundTemplateAudioProcessor>();
        // With values away from their defaults, input that merely reset the parameters would show
        // up as a change too. This has to come before the values are recorded.
        setEveryParameterAwayFromDefault (*processor);
        // Alerts are counted through this function, so a test can tell a refusal with a warning
        // from a silent one.
        manager().setAlertFunction ([this] (const juce::MessageBoxOptions&)
            { ++alerts; });
        valuesBefore = realValues (*processor);
        pathBefore = manager().getCurrentPresetPath();
        changes = std::make_unique<ChangeCounter> (manager());
        secret = home.getChildFile ("secret.xml");
        secret.replaceWithText (kGoodParameters);
    }

    void TearDown() override
    {
        // The counter was built on the manager reached through the processor, so it is released
        // before the processor, and the base class cleans up last.
        changes.reset();
        processor.reset();
        TempHomeTest::TearDown();
    }

    // The record is taken once in SetUp and nothing is restored here. If one case does alter the
    // instance, the cases after it in the same test can fail as well, so read the first reported
    // name first.
    void expectUnchanged (const std::string& name)
    {
        EXPECT_EQ (realValues (*processor), valuesBefore) << name;
        EXPECT_EQ (manager().getCurrentPresetPath(), pathBefore) << name;
        EXPECT_EQ (changes->deliver(), 0) << name;
    }

    kelmarund::PresetManager& manager() { return processor->getPresetManager(); }

    std::unique_ptr<KelmarundTemplateAudioProcessor> processor;
    std::unique_ptr<ChangeCounter> changes;
    std::map<juce::String, float> valuesBefore;
    juce::String pathBefore;
    juce::File secret;
    // Runs on across the cases of one test; each test starts again at 0 with its own fixture
    // object.
    int alerts = 0;
};

TEST_F (UntrustedInput, GoodInputsAreApplied)
{
    // The table below is only meaningful if these same readers accept the good forms.
    const auto block = makeStateBlock (kGoodState.fromFirstOccurrenceOf ("?> ", false, false));
    processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (manager().getCurrentPresetPath(), "/p/Good.kmd");
    EXPECT_FLOAT_EQ (realValue (*processor, "Mix"), 99.0f);

    // The state block has already set Mix to 99. Moving it away makes the second check depend on
    // the preset file.
    setRealValue (*processor, "Mix", 1.0f);
    const auto file = home.getChildFile ("Good.kmd");
    file.replaceWithText (kGoodPreset);
    manager().loadPreset (file);
    EXPECT_EQ (manager().getCurrentPresetPath(), file.getFullPathName());
    EXPECT_FLOAT_EQ (realValue (*processor, "Mix"), 99.0f);
}

TEST_F (UntrustedInput, BadStateBlocksChangeNothing)
{
    const auto good = makeStateBlock (kGoodState);
    const auto goodText = bytesOf (kGoodState);

    // Each case breaks one thing where it can. 0xffffffff is -1 when read as signed, and
    // 0x7fffffff is the largest positive signed length. Offset 60 lies 52 bytes into the text,
    // after the 8-byte header. The document type case removes the XML declaration first, because a
    // declaration is only allowed at the very start and would otherwise make the text malformed
    // for another reason.
    const std::vector<std::pair<std::string, juce::MemoryBlock>> cases = {
        { "empty", {} },
        { "eight bytes", truncated (good, 8) },
        { "header and one byte", truncated (good, 9) },
        { "text without header", goodText },
        { "wrong magic", withByte (good, 0, 'W') },
        { "length zero", withLength (good, 0) },
        { "negative length", withLength (good, 0xffffffffu) },
        { "oversized length, text cut", withLength (truncated (good, good.getSize() / 2), 0x7fffffffu) },
        { "text cut before its end", truncated (good, good.getSize() - 30) },
        { "zero byte inside the text", withByte (good, 60, 0) },
        { "not xml", makeStateBlock ("presetPath=/p/Good.kmd Mix=99") },
        { "binary noise after header", withText (binaryNoise (4096, 7)) },
        { "binary noise", binaryNoise (4096, 11) },
        { "invalid utf-8 at the end", withText (bytesOf ("<Kelmarund presetPath=\"x\">") + "\xf0\x9f\xc3") },
        { "wrong root", makeStateBlock ("<Brannox presetPath=\"/p/Good.kmd\">" + kGoodParameters + "</Brannox>") },
        { "root in other case", makeStateBlock ("<KELMARUND presetPath=\"/p/Good.kmd\">" + kGoodParameters + "</KELMARUND>") },
        { "root without anything", makeStateBlock ("<Kelmarund/>") },
        { "deep nesting", makeStateBlock (deeplyNested ("Kelmarund presetPath=\"/p/Good.kmd\"", 300000)) },
        { "document type with entities", makeStateBlock (withDocumentType (secret, "<Kelmarund presetPath=\"/p/Good.kmd\">&e;</Kelmarund>")) },
        { "document type alone", makeStateBlock ("<!DOCTYPE Kelmarund>" + kGoodState.fromFirstOccurrenceOf ("?> ", false, false)) },
        { "entity never declared", makeStateBlock ("<Kelmarund presetPath=\"/p/&e;.kmd\">" + kGoodParameters + "</Kelmarund>") },
        { "hex character reference at the end", makeStateBlock ("<Kelmarund presetPath=\"/p/Good.kmd\">&#x") },
        { "processing instruction then text, cut", makeStateBlock ("<Kelmarund presetPath=\"/p/Good.kmd\"><?x?>y") },
        { "zero byte after the document", withText (withZeroByteAfter (kGoodState, "<x/>")) },
        { "utf-8 overlong form", withPathBytes ("\xc0\xaf") },
        { "utf-8 surrogate", withPathBytes ("\xed\xa0\x80") },
        { "utf-8 continuation alone", withPathBytes ("a\x80z") },
        { "utf-8 above the last code point", withPathBytes ("\xf4\x90\x80\x80") },
        { "utf-8 sequence cut before the quote", withPathBytes ("\xe2\x82") },
        { "control character", withPathBytes ("\x01") },
        { "character xml does not allow", withPathBytes ("\xef\xbf\xbe") },
    };

    for (const auto& [name, block] : cases)
    {
        processor->setStateInformation (block.getData(), (int) block.getSize());
        expectUnchanged (name);
    }

    // The size must not be believed when the pointer is null, nor the pointer when the size is
    // negative: -5 turned into an unsigned count would be enormous. One check covers both calls.
    processor->setStateInformation (nullptr, 100);
    processor->setStateInformation (good.getData(), -5);
    expectUnchanged ("null or negative size");
    // A state block is refused silently even when its root is wrong, whereas a preset file with a
    // wrong root raises an alert.
    EXPECT_EQ (alerts, 0);
}

TEST_F (UntrustedInput, BadPresetFilesChangeNothing)
{
    struct Case
    {
        std::string name;
        std::function<void (const juce::File&)> make;
        // True in the table only where the XML is well formed but the root name or the product
        // does not match exactly, including its case.
        bool warns;
    };

    // The returned function keeps its own copy of the content, since it runs later, when the loop
    // makes the file. The null line ending leaves line breaks as they are in the text.
    const auto text = [] (juce::String content)
    { return [content] (const juce::File& f)
      { f.replaceWithText (content, false, false, nullptr); }; };
    // For content a juce::String cannot carry unchanged: noise, invalid UTF-8 and text after a
    // zero byte.
    const auto data = [] (juce::MemoryBlock content)
    { return [content] (const juce::File& f)
      { f.replaceWithData (content.getData(), content.getSize()); }; };

    const std::vector<Case> cases = {
        { "missing", leaveMissing, false },
        { "empty", text ({}), false },
        { "folder", makeFolder, false },
        { "pipe", makePipe, false },
        { "link to an endless device", linkToEndlessDevice, false },
        { "huge", text (kGoodPreset.replace ("<Parameters>", juce::String::repeatedString (" ", 2 * 1024 * 1024) + "<Parameters>")), false },
        { "binary", data (binaryNoise (65536, 3)), false },
        { "not xml", text ("Mix = 99"), false },
        { "truncated", text (kGoodPreset.substring (0, kGoodPreset.length() / 2)), false },
        { "deep nesting", text (deeplyNested ("Kelmarund product=\"Brannox\"", 300000)), false },
        { "document type with entities", text (withDocumentType (secret, "<Kelmarund product=\"Brannox\">&e;</Kelmarund>")), false },
        { "document type alone", text ("<!DOCTYPE Kelmarund>" + kGoodPreset.fromFirstOccurrenceOf ("\r\n\r\n", false, false)), false },
        { "invalid utf-8", data (juce::MemoryBlock() + "<Kelmarund product=\"Brannox\" version=\"\xe4\">" + kGoodParameters.toRawUTF8() + "</Kelmarund>"), false },
        { "zero byte after the document", data (withZeroByteAfter (kGoodPreset, "<x/>")), false },
        { "no parameters child", text ("<Kelmarund product=\"Brannox\" version=\"1.0.1\"><Params/></Kelmarund>"), false },
        { "wrong root", text ("<Preset product=\"Brannox\">" + kGoodParameters + "</Preset>"), true },
        { "root in other case", text ("<KELMARUND product=\"Brannox\">" + kGoodParameters + "</KELMARUND>"), true },
        { "product in other case", text ("<Kelmarund product=\"BRANNOX\">" + kGoodParameters + "</Kelmarund>"), true },
        { "no product", text ("<Kelmarund version=\"1.0.1\">" + kGoodParameters + "</Kelmarund>"), true },
    };

    int expectedAlerts = 0;

    for (const auto& c : cases)
    {
        // A fresh name for each case, so that a folder, pipe or link made earlier is not in the
        // way.
        const auto file = home.getChildFile ("Bad").getNonexistentChildFile ("case", ".kmd");
        file.getParentDirectory().createDirectory();
        c.make (file);

        manager().loadPreset (file);

        // Both counts accumulate and are compared after each case, so a missing alert and a
        // surplus one are both pinned to the case that caused them. The table ends at 4.
        expectedAlerts += c.warns ? 1 : 0;
        EXPECT_EQ (alerts, expectedAlerts) << c.name;
        expectUnchanged (c.name);
    }
}
// Each limit of the parser, at its bound and one step beyond, as a state block and as a preset.
struct LimitCase
{
    std::string name;
    // The root attributes are a parameter so that one document shape serves both readers: a state
    // block carries presetPath, a preset carries product.
    std::function<juce::String (const juce::String& rootAttributes)> document;
    bool read;
};

juce::String nestedDocument (const juce::String& rootAttributes, int levels)
{
    // The root is level 1, so 64 levels means 63 nested elements inside it. They are all closed,
    // which leaves depth as the only thing that can be refused.
    const auto chain = juce::String::repeatedString ("<a>", levels - 1) + juce::String::repeatedString ("</a>", levels - 1);
    return "<Kelmarund" + rootAttributes + ">" + kGoodParameters + chain + "</Kelmarund>";
}

juce::String documentOfSize (const juce::String& rootAttributes, size_t size)
{
    const auto bare = "<Kelmarund" + rootAttributes + ">" + kGoodParameters + "</Kelmarund>";
    // The padding goes inside the root's start tag, where XML allows extra spaces. With the
    // presetPath attribute the bare document is 103 bytes, so 1 MiB takes 1048473 spaces. The size
    // must not be below the bare length, or the unsigned subtraction wraps.
    const auto padding = juce::String::repeatedString (" ", (int) (size - bare.getNumBytesAsUTF8()));
    return "<Kelmarund" + rootAttributes + padding + ">" + kGoodParameters + "</Kelmarund>";
}

juce::String documentWithAttributes (const juce::String& rootAttributes, int count)
{
    juce::String more;

    // Counting starts at 1 because the attributes passed in must already hold exactly one: a count
    // of 256 adds a1 to a255. The names differ since XML forbids repeating one in a tag.
    for (int i = 1; i < count; ++i)
        more << " a" << i << "=\"\"";

    return "<Kelmarund" + rootAttributes + more + ">" + kGoodParameters + "</Kelmarund>";
}

TEST_F (UntrustedInput, LimitsHoldUpToTheirBoundAndNotBeyond)
{
    const std::vector<LimitCase> cases = {
        { "64 levels", [] (const juce::String& a)
            { return nestedDocument (a, 64); },
            true },
        { "65 levels", [] (const juce::String& a)
            { return nestedDocument (a, 65); },
            false },
        { "1 MiB", [] (const juce::String& a)
            { return documentOfSize (a, 1024 * 1024); },
            true },
        { "1 MiB and a byte", [] (const juce::String& a)
            { return documentOfSize (a, 1024 * 1024 + 1); },
            false },
        { "256 attributes", [] (const juce::String& a)
            { return documentWithAttributes (a, 256); },
            true },
        { "257 attributes", [] (const juce::String& a)
            { return documentWithAttributes (a, 257); },
            false },
    };

    for (const auto& c : cases)
    {
        setRealValue (*processor, "Mix", 1.0f);
        const auto block = makeStateBlock (c.document (" presetPath=\"/p/Good.kmd\""));
        processor->setStateInformation (block.getData(), (int) block.getSize());
        // Comparing two booleans lets one line demand 99 from a document within the limit and
        // anything else from one beyond it.
        EXPECT_EQ (realValue (*processor, "Mix") == 99.0f, c.read) << "state, " << c.name;
        EXPECT_EQ (manager().getCurrentPresetPath() == "/p/Good.kmd", c.read) << "state, " << c.name;

        // The state half may have moved both the path and Mix, so they go back before the file is
        // loaded.
        manager().setCurrentPresetPath (pathBefore);
        setRealValue (*processor, "Mix", 1.0f);
        const auto file = home.getChildFile ("Limit.kmd");
        // If this write failed, the previous case's file could still be there and be judged under
        // the wrong name, so the test stops.
        ASSERT_TRUE (file.replaceWithText (c.document (" product=\"Brannox\""), false, false, nullptr));
        manager().loadPreset (file);
        EXPECT_EQ (realValue (*processor, "Mix") == 99.0f, c.read) << "preset, " << c.name;
        EXPECT_EQ (manager().getCurrentPresetPath() == file.getFullPathName(), c.read) << "preset, " << c.name;

        // All cases share one file name. A path left by "64 levels" would make the refused "65
        // levels" look as if it had been read.
        manager().setCurrentPresetPath (pathBefore);
    }

    EXPECT_EQ (alerts, 0);
}
} // namespace
