// The delay as a host hears it: test signals rendered through the built module with the test
// host's command line. The rendered files stay in renders/ under the test's working directory,
// so a person can listen to them.

#include "HostTestSupport.h"

#include "host/AudioFiles.h"
#include "host/HostApp.h"
#include "tests/kit/CaseNames.h"

#include <cmath>
#include <sstream>

namespace
{
using namespace brannox::host;

constexpr double kRate = 48000.0;
constexpr int kStart = 24000; // 0.5 s of silence first: the fresh instance's smoothing settles from 0

juce::File rendersFolder()
{
    auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("renders");
    folder.createDirectory();
    return folder;
}

/** Renders the input (written to name-in.wav) through the module with the tool; returns the output. */
juce::AudioBuffer<float> renderThroughTool (const juce::String& name,
    const juce::AudioBuffer<float>& input,
    const juce::String& layout,
    const juce::StringArray& settings)
{
    const auto in = rendersFolder().getChildFile (name + "-in.wav");
    const auto out = rendersFolder().getChildFile (name + ".wav");
    juce::String error;
    EXPECT_TRUE (writeWavFile (in, input, kRate, error)) << error;

    juce::StringArray arguments { brannox::test::moduleBundle().getFullPathName(), "--render", in.getFullPathName(), out.getFullPathName(), "--layout", layout };

    for (const auto& setting : settings)
        arguments.addArray ({ "--set", setting });

    const auto parsed = parseCommandLine (arguments);
    EXPECT_TRUE (parsed.ok()) << parsed.error;
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ (runHost (parsed.options, stdOut, stdErr), kExitOk) << stdErr.str();

    AudioFileData rendered;
    EXPECT_TRUE (readWavFile (out, rendered, error)) << error;
    EXPECT_EQ (rendered.sampleRate, kRate);
    return rendered.samples;
}

juce::AudioBuffer<float> impulseAt (int channels, int position, int length)
{
    juce::AudioBuffer<float> signal (channels, length);
    signal.clear();

    for (int c = 0; c < channels; ++c)
        signal.setSample (c, position, 1.0f);

    return signal;
}

juce::AudioBuffer<float> sine (int channels, int length, double hz)
{
    juce::AudioBuffer<float> signal (channels, length);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            signal.setSample (c, i, static_cast<float> (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / kRate)));

    return signal;
}

int peakIn (const juce::AudioBuffer<float>& buffer, int channel, int from, int to)
{
    int best = from;

    for (int i = from; i < to; ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;

    return best;
}

bool channelsEqual (const juce::AudioBuffer<float>& buffer)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (0, i) != buffer.getSample (1, i))
            return false;

    return true;
}

//==============================================================================
struct EchoCase
{
    const char* name;
    const char* layout;
    int inputChannels;
};

void PrintTo (const EchoCase& c, std::ostream* os)
{
    *os << c.name;
}

using DefaultEchoes = testkit::CaseTest<EchoCase>;

// Defaults: 250 ms, Feedback 70 %, Mix 35 % (dry whole, wet at 0.7), 4096 stages, -18 dB.
TEST_P (DefaultEchoes, RepeatEveryQuarterSecondAndDecayByTheFeedback)
{
    const auto& c = GetParam();
    const auto out = renderThroughTool (c.name, impulseAt (c.inputChannels, kStart, kStart + 40000), c.layout, {});
    ASSERT_EQ (out.getNumChannels(), 2); // stereo output appears in both layouts

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE (channel);
        EXPECT_EQ (out.getSample (channel, kStart), 1.0f); // the dry impulse, untouched

        // 12000 samples, give or take: the single-precision glide of the delay time stops about
        // 1e-4 short of 0.25 s (1.4 samples), the clock ticks every 2.9 samples, and the three
        // low-pass stages add about a sample.
        const int first = peakIn (out, channel, kStart + 1, kStart + 18000);
        const int second = peakIn (out, channel, kStart + 18000, kStart + 30000);
        EXPECT_GE (first - kStart, 11996);
        EXPECT_LE (first - kStart, 12004);
        EXPECT_NEAR (second - first, 12000, 1);

        const float level = std::abs (out.getSample (channel, first));
        EXPECT_GT (level, 0.05f);
        EXPECT_LT (level, 0.7f);

        // Each pass through the loop: the feedback of 0.7 and the filters' spreading of the impulse.
        const float ratio = std::abs (out.getSample (channel, second)) / level;
        EXPECT_GT (ratio, 0.4f);
        EXPECT_LT (ratio, 0.71f);
    }

    EXPECT_TRUE (channelsEqual (out)); // no stereo offset at the defaults
}

INSTANTIATE_TEST_SUITE_P (Layouts,
    DefaultEchoes,
    testing::Values (EchoCase { "impulse-defaults-stereo", "stereo-stereo", 2 },
        EchoCase { "impulse-defaults-mono-in", "mono-stereo", 1 }));

TEST (DelayThroughHost, WetOnlySingleEchoAtTheChosenSettings)
{
    const auto out = renderThroughTool ("impulse-100ms-wet-vintage",
        impulseAt (1, kStart, kStart + 20000),
        "mono-mono",
        { "Time=100", "Mix=100", "Feedback=0", "Buffer=1024", "Quality=Vintage", "LowPass=-6 dB" });
    ASSERT_EQ (out.getNumChannels(), 1);

    // No dry signal to speak of: the single-precision glide of Mix stops about 6e-5 short of 1,
    // which leaves the dry gain at about 1.1e-4 (-79 dB).
    EXPECT_LT (std::abs (out.getSample (0, kStart)), 2.0e-4f);

    // 100 ms is 4800 samples; the linear read-out lags by one clock tick, 1 / o = 4.7 samples.
    const int echo = peakIn (out, 0, kStart + 1, kStart + 20000);
    EXPECT_GE (echo - kStart, 4803);
    EXPECT_LE (echo - kStart, 4807);

    // Without feedback nothing comes back: once the high-pass tail of the echo has died away, and
    // where a second echo would be (9600), the output is silent.
    EXPECT_LT (out.getMagnitude (0, kStart + 9000, 11000), 1.0e-5f);
}

TEST (DelayThroughHost, SineComesOutDelayedAtAboutItsLevel)
{
    const int length = static_cast<int> (kRate) * 2;
    auto input = sine (2, length, 1000.0);
    input.clear (0, kStart); // silence first, then the sine
    input.clear (1, 0, kStart);

    const auto out = renderThroughTool ("sine-1k-50ms-wet", input, "stereo-stereo", { "Time=50", "Mix=100", "Feedback=0" });
    ASSERT_EQ (out.getNumChannels(), 2);

    // Nothing before the delay (2400 samples) has passed.
    EXPECT_LT (out.getMagnitude (kStart, 2300), 1.0e-3f);

    // At 50 ms the 4096-stage clock is above 40 kHz: the band is open and the sine (RMS 0.354)
    // passes whole, less the soft knee: its detector sits between the mean and the peak of the
    // squared sine (-9 to -6 dB), which takes 0.8 to 1.6 dB.
    for (int channel = 0; channel < 2; ++channel)
    {
        const float rms = out.getRMSLevel (channel, length - 24000, 24000);
        EXPECT_GT (rms, 0.28f) << channel;
        EXPECT_LT (rms, 0.33f) << channel;
    }

    EXPECT_TRUE (channelsEqual (out));
}

TEST (DelayThroughHost, StereoOffsetMakesTheChannelsDiffer)
{
    const int length = static_cast<int> (kRate) * 2;
    const auto out = renderThroughTool ("sine-1k-modulated-stereo",
        sine (1, length, 1000.0),
        "mono-stereo",
        { "Time=20", "Mix=100", "Feedback=0", "ModDepth=50", "ModStereo=90" });
    ASSERT_EQ (out.getNumChannels(), 2);
    EXPECT_FALSE (channelsEqual (out));

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_GT (out.getRMSLevel (channel, length / 2, length / 2), 0.2f) << channel;
}
} // namespace
