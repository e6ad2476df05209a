#pragma once

#include "ChannelLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace brannox::host
{
/** One plug-in instance loaded from a VST3 module through JUCE's VST3 hosting, driven offline.

    Create and use it on the message thread (the thread that owns juce::MessageManager). Later
    features (state files, the editor) belong here as further operations on the loaded instance. */
class PluginSession
{
public:
    /** Loads the first audio effect class of the module (a bundle folder or its .so). Returns
        nothing, with the reason in `error`, when the module does not load. */
    static std::unique_ptr<PluginSession> open (const juce::File& module,
        double sampleRate,
        int blockSize,
        juce::String& error);

    ~PluginSession();

    juce::AudioPluginInstance& plugin() noexcept { return *instance; }
    const juce::PluginDescription& description() const noexcept { return pluginDescription; }

    /** Asks the plug-in for the layout and applies it when accepted; false when refused. */
    bool setLayout (ChannelLayout layout);

    /** Asks whether the plug-in accepts the layout without applying it. A VST3 plug-in can only be
        asked while inactive, so this releases an earlier preparation. */
    bool supportsLayout (const juce::AudioProcessor::BusesLayout& layout);

    /** The layout applied last (the plug-in's default one until setLayout succeeds). */
    int numInputChannels() const;
    int numOutputChannels() const;

    /** The VST3 parameter number that JUCE's VST3 client gives the parameter with this identifier:
        the identifier's hash with bit 31 cleared. */
    static juce::uint32 vst3ParameterId (const juce::String& identifier);

    /** Finds a parameter by its identifier string (through its VST3 number), or else by its
        display name. Returns nullptr when there is none. */
    juce::AudioProcessorParameter* findParameter (const juce::String& identifierOrName) const;

    /** Sets a parameter from text as a host's text field would (the plug-in parses the text). */
    bool setParameterFromText (const juce::String& identifierOrName, const juce::String& text, juce::String& error);

    /** The block the plug-in's component writes for a host project (IComponent::getState): for a
        JUCE plug-in, the plug-in's own state followed by the trailer of JUCE's VST3 client. */
    juce::MemoryBlock saveComponentState();

    /** Hands such a block back as a host does when it reopens a project: to the component, then
        to the edit controller. */
    void restoreComponentState (const juce::MemoryBlock& block);

    /** Prepares for processing; any earlier preparation is released first. */
    void prepare (double sampleRate, int blockSize);
    bool isPrepared() const noexcept { return prepared; }
    double getSampleRate() const noexcept { return preparedRate; }
    int getBlockSize() const noexcept { return preparedBlockSize; }

    /** Runs the input through the plug-in in blocks of the prepared size and returns the output
        (as many channels as the output bus has, as long as the input). Prepares with the last
        settings if needed. The input must have as many channels as the input bus. */
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input);

private:
    PluginSession() = default;
    void unprepare();

    std::unique_ptr<juce::VST3PluginFormat> format;
    juce::PluginDescription pluginDescription;
    std::unique_ptr<juce::AudioPluginInstance> instance;

    bool prepared = false;
    double preparedRate = 44100.0;
    int preparedBlockSize = 512;
};
} // namespace brannox::host
