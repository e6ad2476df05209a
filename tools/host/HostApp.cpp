#include "HostApp.h"

#include "AudioFiles.h"
#include "HostReport.h"
#include "PluginSession.h"

namespace brannox::host
{
namespace
{
    constexpr double kDefaultRate = 44100.0;

    juce::AudioBuffer<float> makeTestSignal (const HostOptions& options, int channels, double rate)
    {
        const int length = options.length.value_or (juce::roundToInt (rate));

        return options.source == SignalSource::sine ? makeSine (channels, length, options.sineFrequency, rate)
                                                    : makeImpulse (channels, length);
    }

    bool applySettings (PluginSession& session, const HostOptions& options, std::ostream& err)
    {
        for (const auto& setting : options.settings)
        {
            juce::String error;

            if (! session.setParameterFromText (setting.parameter, setting.text, error))
            {
                err << "brannox-host: " << error << "\n";
                return false;
            }
        }

        return true;
    }
} // namespace

int runHost (const HostOptions& options, std::ostream& out, std::ostream& err)
{
    const juce::File module (juce::File::getCurrentWorkingDirectory().getChildFile (options.module));

    if (options.describe)
    {
        const auto factory = readFactoryInfo (module);
        out << describeFactory (factory);

        if (! factory.loaded())
        {
            err << "brannox-host: the module does not load: " << factory.error << "\n";
            return kExitFailed;
        }
    }

    // A WAV input decides the rate and the channels unless the command line does.
    AudioFileData wav;

    if (options.source == SignalSource::wavFile)
    {
        juce::String error;

        if (! readWavFile (juce::File::getCurrentWorkingDirectory().getChildFile (options.inputFile), wav, error))
        {
            err << "brannox-host: " << error << "\n";
            return kExitFailed;
        }
    }

    const double rate = options.sampleRate.value_or (wav.sampleRate > 0.0 ? wav.sampleRate : kDefaultRate);
    auto layout = options.layout;

    if (! layout.has_value() && options.renders())
        layout = (options.source == SignalSource::wavFile && wav.samples.getNumChannels() == 1) ? ChannelLayout::monoToMono
                                                                                                : ChannelLayout::stereoToStereo;

    juce::String error;
    auto session = PluginSession::open (module, rate, options.blockSize, error);

    if (session == nullptr)
    {
        err << "brannox-host: " << error << "\n";
        return kExitFailed;
    }

    if (layout.has_value() && ! session->setLayout (*layout))
    {
        err << "brannox-host: the plug-in refuses the layout " << toString (*layout) << "\n";
        return kExitFailed;
    }

    if (! applySettings (*session, options, err))
        return kExitFailed;

    if (options.describe)
        out << describePlugin (*session);

    if (! options.renders())
        return kExitOk;

    juce::AudioBuffer<float> input;
    const int channels = session->numInputChannels();

    if (options.source == SignalSource::wavFile)
    {
        if (wav.samples.getNumChannels() != channels)
        {
            err << "brannox-host: " << options.inputFile << " has " << wav.samples.getNumChannels()
                << " channel(s), the layout " << toString (*layout) << " takes " << channels << "\n";
            return kExitFailed;
        }

        input = wav.samples;

        if (options.length.has_value() && *options.length > input.getNumSamples())
            input.setSize (channels, *options.length, true, true);
    }
    else
    {
        input = makeTestSignal (options, channels, rate);
    }

    const auto output = session->render (input);

    if (! writeWavFile (juce::File::getCurrentWorkingDirectory().getChildFile (options.outputFile), output, rate, error))
    {
        err << "brannox-host: " << error << "\n";
        return kExitFailed;
    }

    out << "rendered " << output.getNumSamples() << " samples, " << toString (*layout) << ", " << rate << " Hz, block "
        << options.blockSize << " -> " << options.outputFile << "\n";
    return kExitOk;
}
} // namespace brannox::host
