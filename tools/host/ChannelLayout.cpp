/*
 * Converts a channel layout between its command-line name, its channel counts and the JUCE bus
 * description. One table serves both name directions, so parsing and printing agree. The bus
 * description is built from the two count functions.
 */
#include "ChannelLayout.h"

namespace brannox::host
{
namespace
{
    struct LayoutName
    {
        ChannelLayout layout;
        const char* name;
    };

    // A new layout needs a row here and a look at both count functions, which return 2 for
    // whatever they don't list.
    constexpr LayoutName kLayoutNames[] = {
        { ChannelLayout::monoToMono, "mono-mono" },
        { ChannelLayout::monoToStereo, "mono-stereo" },
        { ChannelLayout::stereoToStereo, "stereo-stereo" },
        { ChannelLayout::stereoToMono, "stereo-mono" },
    };

    juce::AudioChannelSet setFor (int channels)
    {
        // Any count but 1 becomes stereo; the callers here pass 1 or 2.
        return channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    }
} // namespace

std::optional<ChannelLayout> parseChannelLayout (const juce::String& text)
{
    // The match is exact and case-sensitive: "Mono-Mono" gives nothing.
    for (const auto& entry : kLayoutNames)
        if (text == entry.name)
            return entry.layout;

    return std::nullopt;
}

juce::String toString (ChannelLayout layout)
{
    for (const auto& entry : kLayoutNames)
        if (entry.layout == layout)
            return entry.name;

    return {};
}

int numInputChannels (ChannelLayout layout)
{
    return (layout == ChannelLayout::monoToMono || layout == ChannelLayout::monoToStereo) ? 1 : 2;
}

int numOutputChannels (ChannelLayout layout)
{
    return (layout == ChannelLayout::monoToMono || layout == ChannelLayout::stereoToMono) ? 1 : 2;
}

juce::AudioProcessor::BusesLayout toBusesLayout (ChannelLayout layout)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (setFor (numInputChannels (layout)));
    buses.outputBuses.add (setFor (numOutputChannels (layout)));
    return buses;
}
} // namespace brannox::host
