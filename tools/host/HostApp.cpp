/*
 * Turns the parsed options into one run of the host and reports through two streams: results on
 * one, prefixed errors on the other. The module is optionally described from its factory, then a
 * session is opened and given its layout, stored state and parameter settings, in that order. The
 * state can be saved next, followed by the plug-in's description, the editor tasks and the render
 * to a file. The first step that fails ends the run with the failure status, leaving the results
 * of earlier steps in place.
 */
#include "HostApp.h"

#include "AudioFiles.h"
#include "EditorCost.h"
#include "EditorSnapshot.h"
#include "HostReport.h"
#include "PluginSession.h"
#include "RealTimePlayback.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brannox::host
{
namespace
{
    constexpr double kDefaultRate = 44100.0;

    juce::AudioBuffer<float> makeTestSignal (const HostOptions& options, int channels, double rate)
    {
        // Without a given length the signal lasts one second: 48000 samples at 48000 Hz.
        const int length = options.length.value_or (juce::roundToInt (rate));

        return options.source == SignalSource::sine ? makeSine (channels, length, options.sineFrequency, rate)
                                                    : makeImpulse (channels, length);
    }

    // Applies the settings in the order given, so a later one for the same parameter wins. Stops
    // at the first name that matches no parameter; settings before it have already been applied.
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

    /** Writes the scale where the plug-in reads it when its editor opens: the user's settings file
        of the plug-in, as its own scale buttons store it. */
    bool storeEditorScale (double scale, juce::String& error)
    {
        // These names decide which file is written, so they have to match the ones the plug-in
        // uses for its own settings.
        juce::PropertiesFile::Options storage;
        storage.applicationName = "Brannox";
        storage.filenameSuffix = ".settings";
        storage.folderName = "Kelmarund/Brannox/";
        storage.osxLibrarySubFolder = "Application Support";
        storage.storageFormat = juce::PropertiesFile::storeAsXML;

        juce::PropertiesFile settings (storage);
        settings.setValue ("EditorScale", scale);

        // Succeeds without writing when the stored value is already the same, since nothing needs
        // saving then.
        if (! settings.saveIfNeeded())
        {
            error = "cannot write " + settings.getFile().getFullPathName();
            return false;
        }

        return true;
    }

    int saveSnapshot (PluginSession& session, const HostOptions& options, double rate, std::ostream& out, std::ostream& err)
    {
        juce::String error;
        // Three seconds of signal, 132300 samples at 44100 Hz, with as many channels as the
        // current layout takes in.
        const auto signal = makeGatedSine (session.numInputChannels(), juce::roundToInt (3.0 * rate), rate);
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.snapshotFile);
        juce::Rectangle<int> bounds;

        if (! saveEditorSnapshot (session, signal, file, bounds, error))
        {
            err << "brannox-host: " << error << "\n";
            return kExitFailed;
        }

        out << "editor " << bounds.getWidth() << " x " << bounds.getHeight() << " -> " << options.snapshotFile << "\n";
        return kExitOk;
    }

    int runEditorCost (PluginSession& session, const HostOptions& options, std::ostream& out, std::ostream& err)
    {
        juce::String error;

        if (! measureEditorCost (session, *options.editorCostSeconds, out, error))
        {
            err << "brannox-host: " << error << "\n";
            return kExitFailed;
        }

        return kExitOk;
    }
} // namespace

int runHost (const HostOptions& options, std::ostream& out, std::ostream& err)
{
    // Paths are resolved against the working directory; JUCE's getChildFile leaves an absolute
    // path as it is. The other file options are handled the same way.
    const juce::File module (juce::File::getCurrentWorkingDirectory().getChildFile (options.module));

    if (options.describe)
    {
        const auto factory = readFactoryInfo (module);
        out << describeFactory (factory);

        // The report is written before this check, so the exports that were found are shown even
        // for a module that gives no factory.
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

    // The command line comes first, then the WAV file's rate, then the default: a 48000 Hz file
    // with no rate option runs at 48000. The samples are not resampled here when the option
    // differs from the file.
    const double rate = options.sampleRate.value_or (wav.sampleRate > 0.0 ? wav.sampleRate : kDefaultRate);
    auto layout = options.layout;

    // A layout is chosen only when audio will be processed; otherwise it stays empty and the
    // plug-in keeps its own. This also guarantees a value for the render code below, which reads
    // the layout without checking.
    if (! layout.has_value() && (options.renders() || options.opensEditor()))
        layout = (options.source == SignalSource::wavFile && wav.samples.getNumChannels() == 1) ? ChannelLayout::monoToMono
                                                                                                : ChannelLayout::stereoToStereo;

    // Xlib's thread support must be set up by the host before the plug-in opens its own display
    // connection, so the host's window system starts before the module loads.
    if (options.opensEditor() && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        err << "brannox-host: " << (options.snapshotFile.isNotEmpty() ? "--editor-snapshot" : "--editor-cost") << " needs an X display\n";
        return kExitFailed;
    }

    // Stored before the plug-in loads, so the value is already on disk when the editor is opened.
    if (juce::String error; options.opensEditor() && options.editorScale.has_value() && ! storeEditorScale (*options.editorScale, error))
    {
        err << "brannox-host: " << error << "\n";
        return kExitFailed;
    }

    juce::String error;
    auto session = PluginSession::open (module, rate, options.blockSize, error);

    if (session == nullptr)
    {
        err << "brannox-host: " << error << "\n";
        return kExitFailed;
    }

    // The layout comes before everything that processes audio, since channel counts for the
    // signals are read back from the session.
    if (layout.has_value() && ! session->setLayout (*layout))
    {
        err << "brannox-host: the plug-in refuses the layout " << toString (*layout) << "\n";
        return kExitFailed;
    }

    if (options.loadStateFile.isNotEmpty())
    {
        juce::MemoryBlock state;

        if (! juce::File::getCurrentWorkingDirectory().getChildFile (options.loadStateFile).loadFileAsData (state))
        {
            err << "brannox-host: cannot read " << options.loadStateFile << "\n";
            return kExitFailed;
        }

        // The state goes in before the single settings, so that a setting on the command line
        // overrides the stored value.
        session->restoreComponentState (state);
    }

    if (! applySettings (*session, options, err))
        return kExitFailed;

    // Saved after the stored state and the settings were applied, so the file reflects both. An
    // empty block counts as a failure.
    if (options.saveStateFile.isNotEmpty())
    {
        const auto state = session->saveComponentState();

        if (state.isEmpty() || ! juce::File::getCurrentWorkingDirectory().getChildFile (options.saveStateFile).replaceWithData (state.getData(), state.getSize()))
        {
            err << "brannox-host: cannot save the state to " << options.saveStateFile << "\n";
            return kExitFailed;
        }

        out << "state " << (int) state.getSize() << " bytes -> " << options.saveStateFile << "\n";
    }

    if (options.describe)
        out << describePlugin (*session);

    // The editor tasks come before the render, and a failure in either one skips the render.
    if (options.snapshotFile.isNotEmpty())
        if (const auto status = saveSnapshot (*session, options, rate, out, err); status != kExitOk)
            return status;

    if (options.editorCostSeconds.has_value())
        if (const auto status = runEditorCost (*session, options, out, err); status != kExitOk)
            return status;

    if (! options.renders())
        return kExitOk;

    juce::AudioBuffer<float> input;
    const int channels = session->numInputChannels();

    if (options.source == SignalSource::wavFile)
    {
        // No channels are mixed or copied to make the file fit: a stereo file with a mono input
        // layout is refused.
        if (wav.samples.getNumChannels() != channels)
        {
            err << "brannox-host: " << options.inputFile << " has " << wav.samples.getNumChannels()
                << " channel(s), the layout " << toString (*layout) << " takes " << channels << "\n";
            return kExitFailed;
        }

        input = wav.samples;

        // A length beyond the file's end adds silence: 1000 samples with a length of 1500 gain 500
        // zeros. The two flags keep the existing samples and clear the new ones.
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
