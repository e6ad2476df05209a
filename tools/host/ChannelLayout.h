#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace brannox::host
{
/** The main-bus channel layouts the tool asks a plug-in for. */
enum class ChannelLayout
{
    monoToMono,
    monoToStereo,
    stereoToStereo,
    stereoToMono
};

/** "mono-mono", "mono-stereo", "stereo-stereo" or "stereo-mono"; nothing for any other text. */
std::optional<ChannelLayout> parseChannelLayout (const juce::String& text);
juce::String toString (ChannelLayout layout);

/** One input and one output bus with the layout's channel sets. */
juce::AudioProcessor::BusesLayout toBusesLayout (ChannelLayout layout);

int numInputChannels (ChannelLayout layout);
int numOutputChannels (ChannelLayout layout);
} // namespace brannox::host
