/*
 * Loads one VST3 effect from a module and drives it offline: layout, parameters, then audio in
 * blocks. A session starts in open, which records the rate and block size without preparing the
 * instance. The prepared flag links the rest: layout calls clear it by releasing the instance, and
 * render prepares again with the recorded settings when it finds it cleared. Layouts can therefore
 * be changed between renders without an explicit prepare.
 */
#include "PluginSession.h"

#include "FactoryInfo.h"

#include <cmath>

namespace brannox::host
{
std::unique_ptr<PluginSession> PluginSession::open (const juce::File& module,
    double sampleRate,
    int blockSize,
    juce::String& error)
{
    // The constructor is private, so std::make_unique cannot reach it. Holding the session here
    // already frees it on each early return.
    std::unique_ptr<PluginSession> session (new PluginSession());
    session->format = std::make_unique<juce::VST3PluginFormat>();

#if JUCE_WINDOWS
    // JUCE 7.0.5's VST3 hosting on Windows doesn't resolve a bundle folder: give it the DLL inside.
    auto path = findModuleLibrary (module).getFullPathName();
#else
    // JUCE's VST3 hosting takes the bundle folder; a path to the .so inside it works too.
    auto path = module.getFullPathName();

    // For Gain.vst3/Contents/x86_64-linux/Gain.so, two parents up is Contents and the third is
    // Gain.vst3, the folder to load. A file elsewhere keeps its own path.
    if (module.existsAsFile() && module.getParentDirectory().getParentDirectory().getFileName() == "Contents")
        path = module.getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName();
#endif

    if (! juce::File (path).exists())
    {
        error = "no module at " + path;
        return nullptr;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    session->format->findAllTypesForFile (found, path);

    if (found.isEmpty())
    {
        error = "the module does not load or declares no audio effect: " + path;
        return nullptr;
    }

    // Copied by value, because the array deletes its descriptions when this function returns.
    session->pluginDescription = *found.getFirst();
    session->instance = session->format->createInstanceFromDescription (session->pluginDescription,
        sampleRate,
        blockSize,
        error);

    if (session->instance == nullptr)
    {
        if (error.isEmpty())
            error = "the module's processor could not be created";

        return nullptr;
    }

    session->preparedRate = sampleRate;
    session->preparedBlockSize = blockSize;
    return session;
}

PluginSession::~PluginSession()
{
    // The instance is null when open gave up before creating it.
    if (instance != nullptr)
        unprepare();

    instance.reset();
}

void PluginSession::unprepare()
{
    if (prepared)
    {
        instance->releaseResources();
        prepared = false;
    }
}

bool PluginSession::setLayout (ChannelLayout layout)
{
    // A refused layout also leaves the instance released; the next render prepares it again.
    unprepare();
    return instance->setBusesLayout (toBusesLayout (layout));
}

bool PluginSession::supportsLayout (const juce::AudioProcessor::BusesLayout& layout)
{
    unprepare();
    return instance->checkBusesLayoutSupported (layout);
}

int PluginSession::numInputChannels() const
{
    return instance->getTotalNumInputChannels();
}

int PluginSession::numOutputChannels() const
{
    return instance->getTotalNumOutputChannels();
}

juce::uint32 PluginSession::vst3ParameterId (const juce::String& identifier)
{
    // The mask keeps the number non-negative as a signed 32-bit value: "a" hashes to 97 and stays
    // 97, while a hash of -1 becomes 2147483647.
    return ((juce::uint32) identifier.hashCode()) & 0x7fffffffu;
}

juce::AudioProcessorParameter* PluginSession::findParameter (const juce::String& identifierOrName) const
{
    // Hosted parameters give their number as decimal text, so the hash is compared in that form.
    const auto wantedId = juce::String (vst3ParameterId (identifierOrName));

    for (auto* parameter : instance->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == wantedId)
                return parameter;

    // Names are tried only after no number matched, so an identifier wins over an equal display
    // name. Among duplicate names the first is returned.
    for (auto* parameter : instance->getParameters())
        if (parameter->getName (1024) == identifierOrName)
            return parameter;

    return nullptr;
}

bool PluginSession::setParameterFromText (const juce::String& identifierOrName, const juce::String& text, juce::String& error)
{
    auto* parameter = findParameter (identifierOrName);

    if (parameter == nullptr)
    {
        error = "no parameter \"" + identifierOrName + "\"";
        return false;
    }

    // When the plug-in refuses a text, JUCE's hosting reads the digits in it instead (so "nan"
    // would set the lowest value): text that is no finite number is refused here, as the
    // plug-in's VST3 client refuses it.
    const auto value = std::isfinite (text.getDoubleValue()) ? parameter->getValueForText (text) : NAN;

    // Both refusals end here as a non-finite value. Text without digits, such as "Off", reads as
    // 0.0 above and so still reaches the plug-in's parser.
    if (! std::isfinite (value))
    {
        error = "\"" + text + "\" is not a value of " + parameter->getName (1024) + ": not a finite number";
        return false;
    }

    parameter->setValueNotifyingHost (value);
    return true;
}

void PluginSession::prepare (double sampleRate, int blockSize)
{
    unprepare();
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    preparedRate = sampleRate;
    preparedBlockSize = blockSize;
    prepared = true;
}

// Nothing is reset between calls, and the plug-in's latency is not trimmed from the result.
juce::AudioBuffer<float> PluginSession::render (const juce::AudioBuffer<float>& input)
{
    if (! prepared)
        prepare (preparedRate, preparedBlockSize);

    const int inputs = numInputChannels();
    const int outputs = numOutputChannels();
    const int length = input.getNumSamples();
    jassert (input.getNumChannels() == inputs);

    juce::AudioBuffer<float> output (outputs, length);
    // processBlock works in place, so the buffer needs room for the larger side: one input and two
    // outputs take two channels.
    juce::AudioBuffer<float> work (juce::jmax (inputs, outputs), preparedBlockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += preparedBlockSize)
    {
        // With 1200 samples and blocks of 512, the counts are 512, 512 and 176. Empty input skips
        // the loop.
        const int count = juce::jmin (preparedBlockSize, length - start);
        // Clears the previous block's output, which would otherwise remain in channels the input
        // does not fill.
        work.clear();

        for (int channel = 0; channel < juce::jmin (inputs, input.getNumChannels()); ++channel)
            work.copyFrom (channel, 0, input, channel, start, count);

        // A view of the first `count` samples, so the plug-in sees the real block length.
        juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), work.getNumChannels(), count);
        // Drops events the plug-in may have left in the buffer during the previous block.
        midi.clear();
        instance->processBlock (block, midi);

        for (int channel = 0; channel < outputs; ++channel)
            output.copyFrom (channel, start, block, channel, 0, count);
    }

    return output;
}
} // namespace brannox::host
