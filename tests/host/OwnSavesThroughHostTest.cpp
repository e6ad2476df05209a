#include "ClientTrailer.h"
#include "HostTestSupport.h"

#include "core/ProductConstants.h"
#include "tests/kit/CaseNames.h"
#include "tests/kit/StateBlock.h"

#include <functional>
#include <map>

// What the module saves after taking a state a host hands it loads again with the same values,
// whatever the state held: JUCE's writer makes some characters several times longer, so anything
// kept as it came could outgrow the reader's limit.
namespace
{
using brannox::host::PluginSession;

struct OwnSaveCase
{
    std::string name;
    std::function<juce::MemoryBlock()> block;
    std::map<juce::String, juce::String> texts; // parameter id -> value text after the restore
    juce::String presetPath;

    friend void PrintTo (const OwnSaveCase& c, std::ostream* os) { *os << c.name; }
};

juce::String presetPathOf (const juce::MemoryBlock& componentState)
{
    const auto own = brannox::test::split (componentState).own;
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (own.getData()) + 8, (int) own.getSize() - 9));
    return xml != nullptr ? xml->getStringAttribute ("presetPath") : "(no element)";
}

std::map<juce::String, juce::String> textsOf (PluginSession& session, const std::map<juce::String, juce::String>& wanted)
{
    std::map<juce::String, juce::String> texts;

    for (const auto& [id, text] : wanted)
        if (auto* parameter = session.findParameter (id))
            texts[id] = parameter->getCurrentValueAsText();

    return texts;
}

std::vector<float> valuesOf (PluginSession& session)
{
    std::vector<float> values;

    for (auto* parameter : session.plugin().getParameters())
        values.push_back (parameter->getValue());

    return values;
}

juce::MemoryBlock fileBlock (const juce::String& name)
{
    juce::MemoryBlock data;
    EXPECT_TRUE (juce::File (BRANNOX_CORPUS_DIR).getChildFile ("state").getChildFile (name).loadFileAsData (data));
    return data;
}

// A path of exactly the longest kept length in CJK characters (each written back as "&#N;"), an
// unknown attribute on a PARAM, a value with a long tail of zeros, and unknown elements.
juce::MemoryBlock unknownPartsBlock()
{
    const auto path = "/p/" + juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) 0x97f3), 4089) + ".kmd";
    jassert (path.length() == 4096);

    return makeStateBlock ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Kelmarund presetPath=\"" + path + "\" x=\"1\"><Parameters note=\"a\">" + "<PARAM id=\"Time\" value=\"777.0\" note=\"" + juce::String::repeatedString ("^", 180000) + "\"/>" + "<PARAM id=\"Mix\" value=\"80." + juce::String::repeatedString ("0", 200000) + "\"/>" + "<Unknown><PARAM id=\"Feedback\" value=\"-3.0\"/></Unknown><PARAM id=\"Nothing\" value=\"1.0\"/>" + "</Parameters><Other/></Kelmarund>");
}

using OwnSavesThroughHost = testkit::CaseTest<OwnSaveCase>;

TEST_P (OwnSavesThroughHost, LoadAgainWithTheSameValuesAndSaveTheSameBytes)
{
    const auto& c = GetParam();
    auto first = brannox::test::openSession();
    ASSERT_NE (first, nullptr);
    first->restoreComponentState (c.block());
    EXPECT_EQ (textsOf (*first, c.texts), c.texts);

    const auto saved = first->saveComponentState();
    EXPECT_EQ (presetPathOf (saved), c.presetPath);

    auto second = brannox::test::openSession();
    ASSERT_NE (second, nullptr);
    second->restoreComponentState (saved);
    EXPECT_EQ (textsOf (*second, c.texts), c.texts);
    EXPECT_EQ (valuesOf (*second), valuesOf (*first));
    EXPECT_EQ (presetPathOf (second->saveComponentState()), c.presetPath);
    EXPECT_EQ (second->saveComponentState(), saved);
}

INSTANTIATE_TEST_SUITE_P (Cases,
    OwnSavesThroughHost,
    ::testing::Values (
        // Its 140,000-character preset path is dropped; the parameters still apply.
        OwnSaveCase { "LongPresetPath", []
            { return fileBlock ("state-grows-on-save.state"); },
            { { "Time", "777 ms" }, { "Mix", "80.0 %" } },
            kelmarund::kDefaultPresetPath },
        OwnSaveCase { "UnknownPartsAndAPathAtTheBound", unknownPartsBlock, { { "Time", "777 ms" }, { "Mix", "80.0 %" }, { "Feedback", "+ 70.0 %" } }, "/p/" + juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) 0x97f3), 4089) + ".kmd" }),
    testkit::ByName());
} // namespace
