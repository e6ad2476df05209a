/*
 * Drives the test host's command line in-process and checks its exit status, its text output and
 * the WAV files it writes. The HostTool tests go through one helper that parses the arguments and
 * then runs the host against the built module, so a failure can come from either stage and the
 * status tells which. The HostCommandLine tests stop after parsing: they load no module, and the
 * file names in them need not exist.
 */
#include "HostTestSupport.h"

#include "host/AudioFiles.h"
#include "host/HostApp.h"

#include <sstream>

namespace
{
using namespace brannox::host;

struct RunResult
{
    int status;
    std::string out;
    std::string err;
};

// Arguments that do not parse never reach runHost: the result then carries kExitUsage, an empty
// out and the parser's message in err. A test that expects kExitFailed therefore also shows that
// its command line parsed.
RunResult run (const juce::StringArray& arguments)
{
    const auto parsed = parseCommandLine (arguments);

    if (! parsed.ok())
        return { kExitUsage, {}, parsed.error.toStdString() };

    std::ostringstream out, err;
    const int status = runHost (parsed.options, out, err);
    return { status, out.str(), err.str() };
}

juce::String bundlePath()
{
    return brannox::test::moduleBundle().getFullPathName();
}

TEST (HostTool, DescribesTheModule)
{
    const auto result = run ({ "--describe", bundlePath() });

    EXPECT_EQ (result.status, kExitOk) << result.err;
    EXPECT_NE (result.out.find ("vendor \"Kelmarund\""), std::string::npos) << result.out;
    EXPECT_NE (result.out.find ("layouts: mono-mono accepted, mono-stereo accepted, stereo-stereo accepted, stereo-mono rejected"), std::string::npos) << result.out;
    // Pins the parameter count and the bypass name, so adding or removing a parameter in the
    // plug-in means changing this line too.
    EXPECT_NE (result.out.find ("parameters: 19 (bypass: \"Bypass\")"), std::string::npos) << result.out;
}

TEST (HostTool, FailsWhenTheModuleDoesNotLoad)
{
    // TemporaryFile just picks an unused name. Creating a folder there gives an empty bundle,
    // while the sibling path below covers a bundle that does not exist.
    const juce::TemporaryFile notAModule (".vst3");
    ASSERT_TRUE (notAModule.getFile().createDirectory());

    for (const auto& path : { notAModule.getFile().getFullPathName(), notAModule.getFile().getSiblingFile ("NoSuch.vst3").getFullPathName() })
    {
        const auto result = run ({ path });
        EXPECT_EQ (result.status, kExitFailed) << path;
        EXPECT_NE (result.err.find ("does not load"), std::string::npos) << result.err;
    }

    notAModule.getFile().deleteRecursively();
}

TEST (HostTool, RendersAnImpulseAtTheChosenLength)
{
    const juce::TemporaryFile output (".wav");
    // 1000 samples are 27 blocks of 37 (999) plus one sample, so the length check below catches a
    // last short block that is dropped or padded to full size.
    const auto result = run ({ bundlePath(), "--impulse", output.getFile().getFullPathName(), "--layout", "mono-mono", "--length", "1000", "--block", "37", "--rate", "48000", "--set", "Mix=0" });
    ASSERT_EQ (result.status, kExitOk) << result.err;

    AudioFileData data;
    juce::String error;
    ASSERT_TRUE (readWavFile (output.getFile(), data, error)) << error;
    EXPECT_EQ (data.sampleRate, 48000.0);
    ASSERT_EQ (data.samples.getNumChannels(), 1);
    ASSERT_EQ (data.samples.getNumSamples(), 1000);
    EXPECT_EQ (data.samples.getSample (0, 0), 1.0f);
    // The range starts at sample 1 and spans 999 samples, everything after the impulse. With Mix=0
    // no echo may leak in, hence exact zeros and no tolerance.
    EXPECT_EQ (data.samples.findMinMax (0, 1, 999), juce::Range<float> (0.0f, 0.0f));
}

TEST (HostTool, RendersAWavFileSampleForSample)
{
    const juce::TemporaryFile input (".wav"), output (".wav");
    // The fixed seed gives the same samples on every run, so a mismatch can be reproduced.
    juce::Random random (99);
    juce::AudioBuffer<float> samples (2, 777);

    for (int channel = 0; channel < 2; ++channel)
        for (int sample = 0; sample < samples.getNumSamples(); ++sample)
            samples.setSample (channel, sample, random.nextFloat() - 0.5f);

    juce::String error;
    ASSERT_TRUE (writeWavFile (input.getFile(), samples, 44100.0, error)) << error;

    // 777 samples in blocks of 100 leave a last block of 77.
    const auto result = run ({ bundlePath(), "--render", input.getFile().getFullPathName(), output.getFile().getFullPathName(), "--set", "Mix=0", "--block", "100" });
    ASSERT_EQ (result.status, kExitOk) << result.err;

    AudioFileData rendered;
    ASSERT_TRUE (readWavFile (output.getFile(), rendered, error)) << error;
    ASSERT_EQ (rendered.samples.getNumChannels(), 2);
    ASSERT_EQ (rendered.samples.getNumSamples(), 777);

    // Exact comparison: neither the WAV round trip nor the module at Mix=0 may change a single
    // float. ASSERT stops at the first difference instead of reporting up to 1554.
    for (int channel = 0; channel < 2; ++channel)
        for (int sample = 0; sample < samples.getNumSamples(); ++sample)
            ASSERT_EQ (rendered.samples.getSample (channel, sample), samples.getSample (channel, sample)) << channel << ", " << sample;
}

TEST (HostTool, RefusesAnUnknownParameterAndAMismatchedLayout)
{
    const juce::TemporaryFile output (".wav");
    const auto unknown = run ({ bundlePath(), "--set", "NoSuch=1" });
    EXPECT_EQ (unknown.status, kExitFailed);
    EXPECT_NE (unknown.err.find ("no parameter \"NoSuch\""), std::string::npos) << unknown.err;

    const auto refused = run ({ bundlePath(), "--impulse", output.getFile().getFullPathName(), "--layout", "stereo-mono" });
    EXPECT_EQ (refused.status, kExitFailed);
    EXPECT_NE (refused.err.find ("refuses the layout stereo-mono"), std::string::npos) << refused.err;
}

TEST (HostTool, RefusesTextThatIsNoFiniteNumber)
{
    // "1e999" looks like an ordinary number but overflows a double to infinity. The message must
    // quote the text as typed, not the converted value.
    for (const char* text : { "nan", "inf", "-inf", "1e999" })
    {
        const auto result = run ({ bundlePath(), "--set", juce::String ("Output=") + text });
        EXPECT_EQ (result.status, kExitFailed) << text;
        EXPECT_NE (result.err.find ("\"" + std::string (text) + "\" is not a value of Output: not a finite number"), std::string::npos) << result.err;
    }
}

TEST (HostCommandLine, ParsesOptionsInAnyOrder)
{
    // The module path stands between options, and --sine takes two values, the frequency and the
    // output file. The setting is split at "=", so the minus sign stays in the value's text.
    const auto parsed = parseCommandLine ({ "--set", "Feedback=-50", "Brannox.vst3", "--sine", "440", "out.wav", "--rate", "48000", "--block", "37", "--layout", "mono-stereo" });

    ASSERT_TRUE (parsed.ok()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ (o.module, "Brannox.vst3");
    EXPECT_FALSE (o.describe);
    EXPECT_EQ (o.source, SignalSource::sine);
    EXPECT_EQ (o.sineFrequency, 440.0);
    EXPECT_EQ (o.outputFile, "out.wav");
    EXPECT_EQ (o.sampleRate, std::optional<double> (48000.0));
    EXPECT_EQ (o.blockSize, 37);
    EXPECT_EQ (o.layout, std::optional<ChannelLayout> (ChannelLayout::monoToStereo));
    ASSERT_EQ (o.settings.size(), 1u);
    EXPECT_EQ (o.settings[0].parameter, "Feedback");
    EXPECT_EQ (o.settings[0].text, "-50");

    // A module path with nothing else selects describing.
    EXPECT_TRUE (parseCommandLine ({ "Brannox.vst3" }).options.describe);
}

TEST (HostCommandLine, RejectsBadCommandLines)
{
    // Covers a missing or second module, unknown options, missing values, malformed or
    // out-of-range numbers, settings without a name or a value, and two signal sources at once.
    // "--render" with one file fails because it needs both input and output.
    const juce::StringArray bad[] = {
        {},
        { "a.vst3", "b.vst3" },
        { "a.vst3", "--bogus" },
        { "a.vst3", "--rate" },
        { "a.vst3", "--rate", "fast" },
        { "a.vst3", "--rate", "10" },
        { "a.vst3", "--block", "0" },
        { "a.vst3", "--block", "-5" },
        { "a.vst3", "--length", "1e3" },
        { "a.vst3", "--length", "999999999" },
        { "a.vst3", "--layout", "quad" },
        { "a.vst3", "--set", "Time" },
        { "a.vst3", "--set", "=250" },
        { "a.vst3", "--sine", "0", "out.wav" },
        { "a.vst3", "--render", "in.wav" },
        { "a.vst3", "--impulse", "a.wav", "--sine", "440", "b.wav" },
    };

    for (const auto& arguments : bad)
        EXPECT_FALSE (parseCommandLine (arguments).ok()) << arguments.joinIntoString (" ");
}
} // namespace
