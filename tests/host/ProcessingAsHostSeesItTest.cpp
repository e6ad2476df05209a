/*
 * Checks what a host learns and gets from the processing side: accepted layouts, tail, latency,
 * sample format, programs and, in the PassThrough cases, the rendered audio itself. Each test
 * opens a session of its own, so a layout or rate set in one cannot leak into another. The
 * rendering test goes in a fixed order: layout, parameter, prepare, render; the channel count of
 * its input buffer is read from the session once the layout is set.
 */
#include "HostTestSupport.h"

#include "host/Vst3Queries.h"
#include "tests/kit/CaseNames.h"

namespace
{
using brannox::host::ChannelLayout;
using brannox::host::PluginSession;
using brannox::host::toBusesLayout;
using Set = juce::AudioChannelSet;

// One bus each way, so the rows of the table differ only in the channel sets. A disabled set still
// counts as a bus, one without channels.
juce::AudioProcessor::BusesLayout busesLayout (Set input, Set output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

TEST (ProcessingAsHostSeesIt, AcceptsExactlyTheThreeLayouts)
{
    // The row with two discrete channels shows that the kind of channel decides and not just the
    // number: it has as many channels as stereo and is refused.
    const struct
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    } rows[] = {
        { "mono to mono", busesLayout (Set::mono(), Set::mono()), true },
        { "mono to stereo", busesLayout (Set::mono(), Set::stereo()), true },
        { "stereo to stereo", busesLayout (Set::stereo(), Set::stereo()), true },
        { "stereo to mono", busesLayout (Set::stereo(), Set::mono()), false },
        { "two discrete channels in", busesLayout (Set::discreteChannels (2), Set::stereo()), false },
        // VST3 lets a host switch a bus off at any time: JUCE's client accepts it, keeps the
        // processor's own layout and feeds it silence (the processor itself refuses the layout).
        { "disabled input", busesLayout (Set::disabled(), Set::stereo()), true },
        { "disabled output", busesLayout (Set::stereo(), Set::disabled()), true },
        { "five channels", busesLayout (Set::create5point0(), Set::create5point0()), false },
        { "six channels", busesLayout (Set::create5point1(), Set::create5point1()), false },
        { "stereo to six channels", busesLayout (Set::stereo(), Set::create5point1()), false },
    };

    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);

    for (const auto& row : rows)
        EXPECT_EQ (session->supportsLayout (row.layout), row.accepted) << row.what;

    // supportsLayout above only asks, whereas setLayout applies. The channel counts are read
    // before the refused attempt, so they describe the accepted layout.
    EXPECT_TRUE (session->setLayout (ChannelLayout::monoToStereo));
    EXPECT_EQ (session->numInputChannels(), 1);
    EXPECT_EQ (session->numOutputChannels(), 2);
    EXPECT_FALSE (session->setLayout (ChannelLayout::stereoToMono));
}

TEST (ProcessingAsHostSeesIt, TailIsThreeHundredSecondsAtThePreparedRate)
{
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);

    // The same session is prepared again at each rate. The tail in samples has to follow, from 300
    // * 44100 = 13230000 up to 28800000 at 96 kHz, while the tail in seconds stays the same.
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        session->prepare (rate, 512);
        EXPECT_EQ (brannox::host::readTailSamples (session->plugin()), std::optional<juce::uint32> ((juce::uint32) (300.0 * rate))) << rate;
        EXPECT_DOUBLE_EQ (session->plugin().getTailLengthSeconds(), 300.0) << rate;
    }
}

TEST (ProcessingAsHostSeesIt, NoLatencyNoMidiThirtyTwoBitSamplesOnly)
{
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);
    session->prepare (48000.0, 256);
    auto& plugin = session->plugin();

    EXPECT_EQ (plugin.getLatencySamples(), 0);
    EXPECT_FALSE (plugin.acceptsMidi());
    EXPECT_FALSE (plugin.producesMidi());
    // The flag asks for 64-bit samples when true. Comparing with a filled optional also fails when
    // the query gives no answer, so that cannot pass for a "no".
    EXPECT_EQ (brannox::host::canProcessSampleSize (plugin, false), std::optional<bool> (true));
    EXPECT_EQ (brannox::host::canProcessSampleSize (plugin, true), std::optional<bool> (false));
}

// JUCE's client lists the processor's programs; a validator rejects an entry without a name.
TEST (ProcessingAsHostSeesIt, OneProgramNamedDefault)
{
    auto session = brannox::test::openSession();
    ASSERT_NE (session, nullptr);

    const auto lists = brannox::host::readProgramLists (session->plugin());
    // Both ASSERTs guard what follows: the optional must hold a list before it is read, and the
    // list an entry before front().
    ASSERT_TRUE (lists.has_value());
    ASSERT_EQ (lists->size(), 1u);
    EXPECT_EQ (lists->front().name, "Factory Presets");
    EXPECT_EQ (lists->front().programNames, juce::StringArray ("Default"));
}

//==============================================================================
struct PassThroughCase
{
    double rate;
    ChannelLayout layout;
    int blockSize;
};

// GoogleTest finds this by the type's namespace and uses it to describe a failing case; otherwise
// it would print the raw bytes of the struct.
void PrintTo (const PassThroughCase& c, std::ostream* os)
{
    *os << c.rate << " Hz, " << toString (c.layout) << ", block " << c.blockSize;
}

using PassThrough = testkit::CaseTest<PassThroughCase>;

// With Mix at 0 % the input leaves exactly as it came, whatever the delay does with it.
TEST_P (PassThrough, DrySignalLeavesUnchanged)
{
    const auto& c = GetParam();
    auto session = brannox::test::openSession (c.rate, c.blockSize);
    ASSERT_NE (session, nullptr);
    // Comes before anything that depends on channels: numInputChannels() below sizes the input
    // buffer from it.
    ASSERT_TRUE (session->setLayout (c.layout));

    juce::String error;
    // Set as text, the way a user would type it, and before prepare, so that no part of the render
    // starts from the default mix of 35 %.
    ASSERT_TRUE (session->setParameterFromText ("Mix", "0", error)) << error;
    session->prepare (c.rate, c.blockSize);

    juce::Random random (1234);
    // 3001 samples are no multiple of the larger block sizes: 4 samples are left over at 37, 446
    // at 511 and 1 at 1000. The last, shorter block is thus tested too.
    juce::AudioBuffer<float> input (session->numInputChannels(), 3001);

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int sample = 0; sample < input.getNumSamples(); ++sample)
            input.setSample (channel, sample, random.nextFloat() * 2.0f - 1.0f);

    const auto output = session->render (input);
    // The output must be as long as the input, with no tail added and no short block dropped; the
    // sample loop below relies on it.
    ASSERT_EQ (output.getNumSamples(), input.getNumSamples());
    ASSERT_EQ (output.getNumChannels(), brannox::host::numOutputChannels (c.layout));

    // A mono input feeds the first output channel; what the second carries is the engine's choice.
    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int sample = 0; sample < input.getNumSamples(); ++sample)
            ASSERT_EQ (output.getSample (channel, sample), input.getSample (channel, sample)) << "channel " << channel << ", sample " << sample;
}

// 2 rates, 3 layouts and 4 block sizes give 24 cases. Stereo to mono is left out because the
// module refuses it, and the test asserts that its layout is accepted.
std::vector<PassThroughCase> passThroughCases()
{
    std::vector<PassThroughCase> cases;

    for (const double rate : { 44100.0, 48000.0 })
        for (const auto layout : { ChannelLayout::monoToMono, ChannelLayout::monoToStereo, ChannelLayout::stereoToStereo })
            for (const int blockSize : { 1, 37, 511, 1000 })
                cases.push_back ({ rate, layout, blockSize });

    return cases;
}

INSTANTIATE_TEST_SUITE_P (RatesLayoutsBlocks, PassThrough, testing::ValuesIn (passThroughCases()));
} // namespace
