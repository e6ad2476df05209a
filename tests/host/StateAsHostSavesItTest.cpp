/*
 * Follows the state of a project from saving to restoring, through sessions directly and through
 * the host tool's state files. A saved block has two parts, which split() takes apart: the
 * plug-in's own block, XML text between a header and a zero byte, and the trailer of JUCE's
 * client, which carries the bypass. The tests check the bytes of the first, the round trip of both
 * into the same and into a second instance, and how switches settle on off or on.
 */
#include "ClientTrailer.h"
#include "HostTestSupport.h"

#include "host/HostApp.h"
#include "tests/kit/CaseNames.h"
#include "tests/kit/StateBlock.h"

#include <sstream>

namespace
{
using brannox::host::PluginSession;
using brannox::test::kTrailerTag;
using brannox::test::split;

// Cuts the XML out of the plug-in's own block: 8 bytes of header in front and one zero byte
// behind, so a block of 100 bytes holds 91 bytes of text. The block must have at least 9 bytes, or
// the length turns negative.
juce::String textOf (const juce::MemoryBlock& own)
{
    return juce::String::fromUTF8 (static_cast<const char*> (own.getData()) + 8, (int) own.getSize() - 9);
}

// Values in index order with the bypass last, so that two instances can be compared position by
// position.
std::vector<float> valuesOf (PluginSession& session)
{
    std::vector<float> values;

    for (auto* parameter : session.plugin().getParameters())
        values.push_back (parameter->getValue());

    return values;
}

// Relies on the client listing its bypass after the plug-in's own parameters, and on a list that
// is not empty.
juce::AudioProcessorParameter& bypassOf (PluginSession& session)
{
    return *session.plugin().getParameters().getLast();
}

TEST (StateAsHostSavesIt, BlockOfTheRealModuleHasTheLayoutAndTheClientTrailer)
{
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);

    const auto parts = split (session->saveComponentState());
    ASSERT_TRUE (parts.hasTrailer);
    EXPECT_TRUE (parts.privateData.hasType (kTrailerTag));
    // The fallback is the opposite of what is expected, so a trailer without the property fails as
    // well. The test below does the same with false.
    EXPECT_FALSE ((bool) parts.privateData.getProperty ("Bypass", true));

    const auto& own = parts.own;
    const auto* bytes = static_cast<const juce::uint8*> (own.getData());
    const auto size = (int) own.getSize();
    // Comes before the header is read: a shorter block would have no room for 8 header bytes, some
    // text and the final zero.
    ASSERT_GT (size, 9);
    // makeInt takes the lowest byte first, so the block starts with the bytes 56, 43, 32, 21.
    EXPECT_EQ (juce::ByteOrder::makeInt (bytes[0], bytes[1], bytes[2], bytes[3]), 0x21324356u);
    // The stored length counts the text alone, without the 8 header bytes and the zero at the end.
    EXPECT_EQ ((int) juce::ByteOrder::makeInt (bytes[4], bytes[5], bytes[6], bytes[7]), size - 9);
    EXPECT_EQ (bytes[size - 1], 0);

    const auto text = textOf (own);
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);

    // Byte for byte JUCE's single-line form of this element, with its declaration.
    EXPECT_EQ (text, xml->toString (juce::XmlElement::TextFormat().singleLine()));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Kelmarund presetPath=\"~/.local/share/Kelmarund/Brannox/Presets/Factory/Default.kmd\"><Parameters><PARAM "))
        << text;
    EXPECT_EQ (xml->getNumAttributes(), 1);
    ASSERT_EQ (xml->getNumChildElements(), 1);

    const auto* parameters = xml->getChildByName ("Parameters");
    ASSERT_NE (parameters, nullptr);
    // One fewer than the 19 parameters a host sees, because the bypass is kept in the trailer and
    // not in this element.
    EXPECT_EQ (parameters->getNumChildElements(), 18);

    for (const auto* param : parameters->getChildIterator())
    {
        // The saved id must lead back to a parameter of the host's list, so the names in project
        // files and the identifiers behind the VST3 ids cannot drift apart.
        const auto id = param->getStringAttribute ("id");
        auto* hosted = session->findParameter (id);
        ASSERT_NE (hosted, nullptr) << id;
        EXPECT_EQ (param->getTagName(), "PARAM");
        EXPECT_EQ (param->getNumAttributes(), 2);
        EXPECT_NEAR (hosted->getValue(), hosted->getDefaultValue(), 1.0e-6f) << id;
    }
}

TEST (StateAsHostSavesIt, SecondInstanceGetsEveryValueThePathAndTheBypassBack)
{
    auto first = brannox::test::openSession();
    auto second = brannox::test::openSession();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    // A project that named a user preset, as an older project without the client's trailer holds it.
    const juce::String path = "/home/someone/.local/share/Kelmarund/Brannox/Presets/User/Warm & \"Wide\".kmd";
    // The path holds an ampersand and quotation marks on purpose. XmlElement escapes them on
    // writing, and they have to come back as plain characters at the end of the test.
    juce::XmlElement named ("Kelmarund");
    named.setAttribute ("presetPath", path);
    first->restoreComponentState (makeStateBlock (named.toString (juce::XmlElement::TextFormat().singleLine())));

    // Every parameter moved as a host's automation would, to an end of its range (where stepped
    // parameters agree exactly with the host's copy), two continuous ones between, the last one
    // just before the save.
    for (auto* parameter : first->plugin().getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue() < 0.5f ? 1.0f : 0.0f);

    // These two come after the loop and replace the end values it set. Values inside the range
    // show a loss in the conversion to text and back, which 0 and 1 could hide.
    first->findParameter ("Time")->setValueNotifyingHost (0.4567f);
    first->findParameter ("Mix")->setValueNotifyingHost (0.123f);

    const auto saved = first->saveComponentState();
    const auto parts = split (saved);
    ASSERT_TRUE (parts.hasTrailer);
    // The loop moved the bypass too: its default of 0 is below one half, so it went to 1.
    EXPECT_TRUE ((bool) parts.privateData.getProperty ("Bypass", false));
    // Only the first digits are compared, as 0.123 has no exact binary form and the text may go on
    // after them.
    EXPECT_TRUE (textOf (parts.own).contains ("<PARAM id=\"Mix\" value=\"12.3"));

    // The whole block with its trailer; the plug-in's own part alone would not carry the bypass
    // over.
    second->restoreComponentState (saved);

    const auto expected = valuesOf (*first);
    const auto actual = valuesOf (*second);
    ASSERT_EQ (actual.size(), expected.size());

    // The tolerance allows for values that went through decimal text. The session that was saved
    // is the reference, so both sides are what a host reads.
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_NEAR (actual[index], expected[index], 1.0e-5f) << second->plugin().getParameters()[(int) index]->getName (100);

    // Checked against a fixed number as well, since the loop would also pass if both instances had
    // the bypass off.
    EXPECT_NEAR (bypassOf (*second).getValue(), 1.0f, 1.0e-6f);

    // The path is no parameter, so the test looks for it in what the second instance saves in
    // turn.
    const auto restored = juce::parseXML (textOf (split (second->saveComponentState()).own));
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getStringAttribute ("presetPath"), path);
}

TEST (StateAsHostSavesIt, HostToolSavesAndRestoresStateFiles)
{
    const juce::TemporaryFile first (".state"), second (".state");
    const auto bundle = brannox::test::moduleBundle().getFullPathName();

    // Uses EXPECT because the lambda returns a string, while a failing ASSERT returns without a
    // value and would not compile here.
    const auto run = [] (const juce::StringArray& arguments)
    {
        const auto parsed = brannox::host::parseCommandLine (arguments);
        EXPECT_TRUE (parsed.ok()) << parsed.error;
        std::ostringstream out, err;
        const auto status = brannox::host::runHost (parsed.options, out, err);
        EXPECT_EQ (status, brannox::host::kExitOk) << err.str();
        return out.str();
    };

    const auto out = run ({ bundle, "--set", "Mix=12.5 %", "--set", "Feedback=-40", "--save-state", first.getFile().getFullPathName() });
    EXPECT_NE (out.find ("state "), std::string::npos) << out;
    EXPECT_EQ (out.find ("parameters:"), std::string::npos) << "saving alone describes nothing";

    // Nothing but the first file sets the values here, so anything that the loading missed would
    // be saved as a default and show up as a difference.
    run ({ bundle, "--load-state", first.getFile().getFullPathName(), "--save-state", second.getFile().getFullPathName() });

    juce::MemoryBlock a, b;
    ASSERT_TRUE (first.getFile().loadFileAsData (a));
    ASSERT_TRUE (second.getFile().loadFileAsData (b));
    // Compares the complete files, trailer included, so repeated loading and saving cannot make a
    // project drift.
    EXPECT_EQ (a, b) << "a restored state saves the same bytes again";
    // 12.5 % is 0.125 normalised, which a float holds exactly, so here the full text can be
    // compared, closing quote included.
    EXPECT_TRUE (textOf (split (a).own).contains ("<PARAM id=\"Mix\" value=\"12.5\"/>"));
}

// The number a host sends and the one it must read back. The cases put the border at one half,
// which itself counts as on: 0.3755 gives 0, while 0.5 and 0.6 give 1.
struct SwitchCase
{
    const char* identifier;
    float set;
    float expected;
};

void PrintTo (const SwitchCase& c, std::ostream* out)
{
    *out << c.identifier << " set to " << c.set;
}

// The identifier alone would repeat, as TimeSync has three cases, and GoogleTest needs a distinct
// name for each.
std::string switchCaseName (const testing::TestParamInfo<SwitchCase>& info)
{
    return std::string (info.param.identifier) + "_" + testkit::numberName (info.param.set);
}

using SwitchAsHostSetsIt = testkit::CaseTest<SwitchCase>;

// A host may send a switch any number (automation curves, fuzzing, a generic slider). What it
// reads back once the plug-in has been asked again (a restored project) must be off or on, the
// same number every time that state is restored, also after the switch moved meanwhile.
TEST_P (SwitchAsHostSetsIt, ReadsBackOffOrOnAndTheSavedStateRestoresThatNumber)
{
    const auto& c = GetParam();
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);
    auto* hosted = session->findParameter (c.identifier);
    ASSERT_NE (hosted, nullptr);

    hosted->setValueNotifyingHost (c.set);
    // One block is processed between the change and the save, so the saved state comes from a
    // plug-in that has run with the new number.
    session->render (juce::AudioBuffer<float> (session->numInputChannels(), 512));

    const auto saved = session->saveComponentState();
    // The text holds the settled value with one decimal, "0.0" or "1.0", and not the number sent:
    // 0.3755 must not appear in a project.
    EXPECT_TRUE (textOf (split (saved).own).contains ("<PARAM id=\"" + juce::String (c.identifier) + "\" value=\"" + juce::String (c.expected, 1) + "\"/>"));

    session->restoreComponentState (saved);
    EXPECT_EQ (hosted->getValue(), c.expected);

    // Moved meanwhile to a number on the same side, then to the other side.
    for (const auto later : { c.expected > 0.5f ? 0.7f : 0.2f, c.expected > 0.5f ? 0.1f : 0.9f })
    {
        // For a switch saved as on the moves are 0.7 and 0.1, for off 0.2 and 0.9. The first is
        // the subtle one: the switch keeps its side, yet the host now holds another number, which
        // restoring has to bring back to exactly 0 or 1.
        hosted->setValueNotifyingHost (later);
        session->restoreComponentState (saved);
        EXPECT_EQ (hosted->getValue(), c.expected) << "moved to " << later;
    }

    // A fresh instance starts with both switches off, so the cases that expect 1 show that the
    // value comes from the state.
    auto second = brannox::test::openSession();
    ASSERT_NE (second, nullptr);
    second->restoreComponentState (saved);
    EXPECT_EQ (second->findParameter (c.identifier)->getValue(), c.expected);
}

INSTANTIATE_TEST_SUITE_P (Switches,
    SwitchAsHostSetsIt,
    testing::Values (SwitchCase { "TimeSync", 0.3755f, 0.0f },
        SwitchCase { "TimeSync", 0.6f, 1.0f },
        SwitchCase { "TimeSync", 0.5f, 1.0f },
        SwitchCase { "ModSync", 0.3755f, 0.0f },
        SwitchCase { "ModSync", 0.6f, 1.0f }),
    switchCaseName);
} // namespace
