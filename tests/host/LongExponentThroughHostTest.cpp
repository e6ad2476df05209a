#include "HostTestSupport.h"

#include "tests/kit/StateBlock.h"

/* A value whose decimal exponent has more digits than an int holds, in a project's state block.
   JUCE's number reader (mended in the build) used to let the exponent overflow and wrap round, so
   "1e4294967297" read as 10: a Time of 10 ms instead of a value beyond any range, which the
   plug-in replaces with the default. */
namespace
{
struct LongExponentCase
{
    const char* name;
    const char* value;
};

void PrintTo (const LongExponentCase& c, std::ostream* os)
{
    *os << c.value;
}

class LongExponentThroughHost : public testing::TestWithParam<LongExponentCase>
{
};

TEST_P (LongExponentThroughHost, TimeFallsBackToItsDefault)
{
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);
    auto* time = session->findParameter ("Time");
    ASSERT_NE (time, nullptr);
    time->setValueNotifyingHost (0.1f);

    const juce::String text = juce::String ("<Kelmarund><Parameters><PARAM id=\"Time\" value=\"") + GetParam().value + "\"/></Parameters></Kelmarund>";
    session->restoreComponentState (makeStateBlock (text));

    EXPECT_EQ (time->getValue(), time->getDefaultValue()) << time->getCurrentValueAsText().toStdString();
}

const LongExponentCase longExponentCases[] = {
    { "WrapsToTen", "1e4294967297" },
    { "WrapsToTwentyFive", "2.5e4294967297" },
    { "WrapsToTwoHundred", "2e4294967298" },
};

INSTANTIATE_TEST_SUITE_P (Cases, LongExponentThroughHost, testing::ValuesIn (longExponentCases), [] (const auto& info)
    { return std::string (info.param.name); });
} // namespace
