/*
 * Pins down what a host sees of the parameters: order, ids, names, defaults and the conversion
 * between value and text, mostly against the table kParameters. One session serves the whole
 * suite, opened before the first test and deleted after the last. The tests only query it and
 * never move a parameter; one that did would leave it moved for the tests that follow.
 */
#include "HostTestSupport.h"

#include "host/HostReport.h"

namespace
{
using brannox::host::kUnlimitedText;
using brannox::host::PluginSession;

struct ParameterRow
{
    const char* identifier; // nullptr for the client's bypass
    const char* name;
    // The position of the default between 0 and 1. Feedback runs evenly from -200 to 200, so 70
    // lies at 270 / 400 = 0.675. Time is skewed: the cube root of (250 - 0.1) / (1000 - 0.1) is
    // about 0.6299.
    float normalisedDefault;
    const char* defaultText;
    // This text and the next belong to the normalised values 0 and 1, so they fix both ends of the
    // range as well as its format.
    const char* textAtStart;
    const char* textAtEnd;
};

// Index order, as hosts list them; the client's bypass comes last.
const ParameterRow kParameters[] = {
    { "Time", "Time", 0.62989753f, "250 ms", "0.1 ms", "1000 ms" },
    { "TimeNumerator", "Time N", 1.0f / 7.0f, "2", "1", "8" },
    { "TimeDenominator", "Time D", 1.0f / 7.0f, "16", "8", "64" },
    { "TimeSync", "Time Sync", 0.0f, "Off", "Off", "On" },
    { "Buffer", "Buffer", 1.0f, "4096", "128", "4096" },
    { "LowPass", "Low Pass", 2.0f / 7.0f, "-18 dB", "-6 dB", "-48 dB" },
    { "HighPass", "High Pass", 0.0f, "20.0 Hz", "20.0 Hz", "800.0 Hz" },
    { "Quality", "Quality", 0.5f, "Modern", "Vintage", "Ideal" },
    { "Feedback", "Feedback", 0.675f, "+ 70.0 %", "- 200.0 %", "+ 200.0 %" },
    { "ModDepth", "Mod Depth", 0.5f, "0.0 %", "- 100.0 %", "+ 100.0 %" },
    { "ModSync", "Mod Sync", 0.0f, "Off", "Off", "On" },
    { "ModFrequency", "Mod Frequency", 0.49882942f, "1.25 Hz", "0.01 Hz", "10.0 Hz" },
    { "ModRateNumerator", "Mod Rate N", 0.0f, "1", "1", "32" },
    { "ModRateDenominator", "Mod Rate D", 3.0f / 31.0f, "4", "1", "32" },
    { "ModChaos", "Mod Chaos", 0.0f, "0.0 %", "0.0 %", "100.0 %" },
    { "ModStereo", "Mod Stereo", 0.5f, "0.0 deg", "- 180 deg", "+ 180 deg" },
    { "Output", "Output", 0.70710677f, "100.0 %", "0.0 %", "200.0 %" },
    { "Mix", "Mix", 0.35f, "35.0 %", "0.0 %", "100.0 %" },
    { nullptr, "Bypass", 0.0f, "Off", "Off", "On" },
};

constexpr juce::uint32 kBypassId = 0x62797073; // 'byps', the id JUCE's client gives its bypass

class ParametersAsHostSeesThem : public testing::Test
{
protected:
    // The session is held by a raw pointer so that it goes in TearDownTestSuite, while the JUCE
    // runtime in main still lives. A static smart pointer would destroy it only after main has
    // returned.
    static void SetUpTestSuite() { session = brannox::test::openSession().release(); }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }

    static PluginSession* session;
};

PluginSession* ParametersAsHostSeesThem::session = nullptr;

TEST_F (ParametersAsHostSeesThem, EighteenThenTheBypassWithNamesIdsDefaultsAndTexts)
{
    ASSERT_NE (session, nullptr);
    const auto& parameters = session->plugin().getParameters();
    // Must hold before the loop, which uses the same index for the table and for the module's
    // list.
    ASSERT_EQ (parameters.size(), (int) std::size (kParameters));

    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto& row = kParameters[index];
        auto& parameter = *parameters[index];
        // Only the hosted type offers getParameterID, the id as the module reports it.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
        SCOPED_TRACE (row.name);
        ASSERT_NE (hosted, nullptr);

        const auto expectedId = row.identifier != nullptr ? PluginSession::vst3ParameterId (row.identifier) : kBypassId;
        EXPECT_EQ (hosted->getParameterID(), juce::String (expectedId));
        // VST3 leaves ids with the top bit set to the host, so a plug-in's id has to stay below
        // 0x80000000.
        EXPECT_EQ (expectedId & 0x80000000u, 0u);
        EXPECT_EQ (parameter.getName (kUnlimitedText), row.name);
        EXPECT_EQ (parameter.getLabel(), "");
        EXPECT_NEAR (parameter.getDefaultValue(), row.normalisedDefault, 1.0e-6f);
        EXPECT_EQ (parameter.getText (parameter.getDefaultValue(), kUnlimitedText), row.defaultText);
        EXPECT_EQ (parameter.getText (0.0f, kUnlimitedText), row.textAtStart);
        EXPECT_EQ (parameter.getText (1.0f, kUnlimitedText), row.textAtEnd);
    }

    // The same object, not merely one with the same name: the host's bypass control has to act on
    // the last entry of the list.
    EXPECT_EQ (session->plugin().getBypassParameter(), parameters.getLast());
}

// Hosts pass typed text to the plug-in, which reads the number at its start.
TEST_F (ParametersAsHostSeesThem, TextTypedAsAHostWould)
{
    ASSERT_NE (session, nullptr);

    const struct
    {
        const char* identifier;
        const char* typed;
        // Stepped parameters count their steps: 1024 is step 3 of the 5 from 128 to 4096, so 0.6.
        // ModStereo is skewed about its centre: -90 of 180 is a half, whose square root 0.7071
        // gives (1 - 0.7071) / 2 = 0.1464. A Time of 2000 lies beyond the range and lands on its
        // end.
        float normalised;
    } rows[] = {
        { "Time", "250 ms", 0.62989753f },
        { "Time", "2000", 1.0f },
        { "Feedback", "+ 70.0 %", 0.675f },
        { "Feedback", "- 200.0 %", 0.0f },
        { "ModStereo", "- 90 deg", 0.14644662f },
        { "Feedback", "70", 0.675f },
        { "Feedback", "-50", 0.375f },
        { "TimeDenominator", "32", 24.0f / 56.0f },
        { "Buffer", "1024", 0.6f },
        { "LowPass", "-18 dB", 2.0f / 7.0f },
        { "TimeSync", "On", 1.0f },
    };

    for (const auto& row : rows)
    {
        auto* parameter = session->findParameter (row.identifier);
        ASSERT_NE (parameter, nullptr) << row.identifier;
        // getValueForText only converts and leaves the parameter where it is, so the rows do not
        // influence each other.
        EXPECT_NEAR (parameter->getValueForText (row.typed), row.normalised, 1.0e-5f) << row.identifier << " \"" << row.typed << "\"";
    }
}

TEST_F (ParametersAsHostSeesThem, FindsParametersByIdentifierOrDisplayName)
{
    ASSERT_NE (session, nullptr);
    const auto& parameters = session->plugin().getParameters();

    // Index 13 is the row "ModRateDenominator" in kParameters, and 18 is the bypass; a parameter
    // inserted before them shifts both.
    EXPECT_EQ (session->findParameter ("ModRateDenominator"), parameters[13]);
    EXPECT_EQ (session->findParameter ("Mod Rate D"), parameters[13]);
    EXPECT_EQ (session->findParameter ("Bypass"), parameters[18]);
    // The search respects case, for identifiers as for display names.
    EXPECT_EQ (session->findParameter ("modratedenominator"), nullptr);
}
} // namespace
