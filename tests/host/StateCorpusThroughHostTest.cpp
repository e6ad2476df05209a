#include "HostTestSupport.h"

#include "tests/kit/CaseNames.h"
#include "tests/kit/Corpus.h"
#include "tests/kit/Watchdog.h"

#include <cmath>

// Every state block of the corpus, handed to the built module as a host reopening a project does.
namespace
{
using brannox::host::PluginSession;

juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    EXPECT_TRUE (file.loadFileAsData (data)) << file.getFullPathName();
    return data;
}

void restoreWithinBound (PluginSession& session, const juce::MemoryBlock& block, const juce::String& what)
{
    const Watchdog watchdog ("restoring " + what.toStdString());
    session.restoreComponentState (block);
}

std::vector<float> valuesOf (PluginSession& session)
{
    std::vector<float> values;

    for (auto* parameter : session.plugin().getParameters())
        values.push_back (parameter->getValue());

    return values;
}

using StateCorpusThroughHost = testkit::CaseTest<juce::File>;

TEST_P (StateCorpusThroughHost, LeavesFiniteValuesAndAStateThatLoadsAgain)
{
    const auto& file = GetParam();
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);

    restoreWithinBound (*session, contentOf (file), file.getFileName());

    for (auto* parameter : session->plugin().getParameters())
    {
        const auto value = parameter->getValue();
        EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << parameter->getName (100) << " " << value;
    }

    const auto saved = session->saveComponentState();
    auto second = brannox::test::openSession();
    ASSERT_NE (second, nullptr);
    restoreWithinBound (*second, saved, "the state saved after " + file.getFileName());

    EXPECT_EQ (valuesOf (*second), valuesOf (*session));
    EXPECT_EQ (second->saveComponentState(), saved);
}

INSTANTIATE_TEST_SUITE_P (Corpus,
    StateCorpusThroughHost,
    ::testing::ValuesIn (corpusFiles ("state")),
    [] (const auto& info)
    { return corpusTestName (info.param); });

// Projects saved by the module as it was before are read exactly as then: reopened and saved
// again, they give the same bytes (every value, the preset path and the bypass).
using EarlierStateThroughHost = testkit::CaseTest<juce::File>;

TEST_P (EarlierStateThroughHost, SavesTheSameBytesAgain)
{
    const auto original = contentOf (GetParam());
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);

    restoreWithinBound (*session, original, GetParam().getFileName());
    EXPECT_EQ (session->saveComponentState(), original);
}

INSTANTIATE_TEST_SUITE_P (Corpus,
    EarlierStateThroughHost,
    ::testing::ValuesIn (corpusFiles ("state", "today-*")),
    [] (const auto& info)
    { return corpusTestName (info.param); });
} // namespace
