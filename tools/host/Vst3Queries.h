#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/base/ibstream.h>

#include <optional>
#include <vector>

namespace brannox::host
{
/** One program list of the component's IUnitInfo. */
struct ProgramList
{
    juce::int32 id = 0;
    juce::String name;
    juce::StringArray programNames;
};

/** Questions a VST3 host asks the component directly, where JUCE's hosting answers with its own
    model instead (it shows programs only when the plug-in has a program-change parameter, and
    turns the tail into seconds). Nothing when the instance is not a VST3 plug-in. */
std::optional<std::vector<ProgramList>> readProgramLists (juce::AudioPluginInstance& plugin);

/** IAudioProcessor::getTailSamples, at the rate the instance was last prepared with. */
std::optional<juce::uint32> readTailSamples (juce::AudioPluginInstance& plugin);

/** IAudioProcessor::canProcessSampleSize for 32-bit and 64-bit samples. */
std::optional<bool> canProcessSampleSize (juce::AudioPluginInstance& plugin, bool doublePrecision);

/** IComponent::setState with a stream of the caller's, where JUCE's hosting always hands over a
    memory stream of a known size. Only the component is told: read the result back through the
    component's state (PluginSession::saveComponentState). */
std::optional<Steinberg::tresult> setComponentState (juce::AudioPluginInstance& plugin, Steinberg::IBStream& stream);
} // namespace brannox::host
