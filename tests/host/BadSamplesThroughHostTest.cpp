// Recorded bad input rendered through the built module with the test host's command line: a
// single not-a-number sample and a 10 ms burst at 1e20, both 0.1 s into 2 s of signal at 48 kHz.

#include "HostTestSupport.h"

#include "host/AudioFiles.h"
#include "host/HostApp.h"
#include "tests/kit/CaseNames.h"

#include <cmath>
#include <sstream>

namespace
{
using namespace brannox::host;

constexpr float kCeiling = 15.848932f; // +24 dBFS

struct BadFileCase
{
    const char* file;
    const char* mix;      // percent
    const char* feedback; // percent
};

void PrintTo (const BadFileCase& c, std::ostream* os)
{
    *os << c.file << " at Mix " << c.mix << " %, Feedback " << c.feedback << " %";
}

using BadSamplesThroughHost = testkit::CaseTest<BadFileCase>;

AudioFileData render (const juce::File& input, const juce::File& output, const BadFileCase& settings)
{
    const auto parsed = parseCommandLine ({ brannox::test::moduleBundle().getFullPathName(), "--render", input.getFullPathName(), output.getFullPathName(), "--set", juce::String ("Mix=") + settings.mix, "--set", juce::String ("Feedback=") + settings.feedback });
    EXPECT_TRUE (parsed.ok()) << parsed.error;
    std::ostringstream out, err;
    EXPECT_EQ (runHost (parsed.options, out, err), kExitOk) << err.str();

    AudioFileData rendered;
    juce::String error;
    EXPECT_TRUE (readWavFile (output, rendered, error)) << error;
    return rendered;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel, int from)
{
    double sum = 0.0;

    for (int i = from; i < buffer.getNumSamples(); ++i)
        sum += static_cast<double> (buffer.getSample (channel, i)) * buffer.getSample (channel, i);

    return std::sqrt (sum / (buffer.getNumSamples() - from));
}

// Finite and within +24 dBFS apart from a loud burst's own dry part; over the last 0.2 s the level
// is that of the same file with the bad samples silenced. (After a loud burst the limiter's
// detector takes most of two seconds to release, hence no feedback to prolong it in those rows.)
TEST_P (BadSamplesThroughHost, RecoversToTheCleanRender)
{
    const auto& param = GetParam();
    const auto file = juce::File (BRANNOX_AUDIO_CORPUS).getChildFile (param.file);
    AudioFileData input;
    juce::String error;
    ASSERT_TRUE (readWavFile (file, input, error)) << error;

    auto clean = input.samples;

    for (int c = 0; c < clean.getNumChannels(); ++c)
        for (int i = 0; i < clean.getNumSamples(); ++i)
            if (! (std::abs (clean.getSample (c, i)) <= 1.0f))
                clean.setSample (c, i, 0.0f);

    const juce::TemporaryFile cleanInput (".wav"), dirtyOutput (".wav"), cleanOutput (".wav");
    ASSERT_TRUE (writeWavFile (cleanInput.getFile(), clean, input.sampleRate, error)) << error;

    const auto dirty = render (file, dirtyOutput.getFile(), param);
    const auto reference = render (cleanInput.getFile(), cleanOutput.getFile(), param);
    ASSERT_EQ (dirty.samples.getNumSamples(), input.samples.getNumSamples());
    const int compareFrom = dirty.samples.getNumSamples() - static_cast<int> (input.sampleRate * 0.2);

    for (int c = 0; c < 2; ++c)
    {
        int bad = 0;

        for (int i = 0; i < dirty.samples.getNumSamples(); ++i)
        {
            const float in = input.samples.getSample (c, i);
            const float dry = std::isfinite (in) ? std::abs (in) : 0.0f; // the dry gain is at most 1
            const float out = dirty.samples.getSample (c, i);
            bad += std::isfinite (out) && std::abs (out) <= kCeiling + dry ? 0 : 1;
        }

        EXPECT_EQ (bad, 0) << "channel " << c << ": samples non-finite or above +24 dBFS";
        EXPECT_NEAR (20.0 * std::log10 (rms (dirty.samples, c, compareFrom) / rms (reference.samples, c, compareFrom)), 0.0, 3.0) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P (Files,
    BadSamplesThroughHost,
    ::testing::Values (BadFileCase { "audio-one-nan-sample.wav", "0", "70" },
        BadFileCase { "audio-one-nan-sample.wav", "35", "70" },
        BadFileCase { "audio-one-nan-sample.wav", "100", "-200" },
        BadFileCase { "audio-burst-1e20.wav", "35", "0" },
        BadFileCase { "audio-burst-1e20.wav", "100", "0" }),
    [] (const ::testing::TestParamInfo<BadFileCase>& info)
    { return juce::File (info.param.file).getFileNameWithoutExtension().replaceCharacter ('-', '_').toStdString() + "_Mix" + info.param.mix + "_Feedback" + juce::String (info.param.feedback).replace ("-", "minus").toStdString(); });
} // namespace
