#pragma once

#include "ChannelLayout.h"

#include <optional>
#include <vector>

namespace brannox::host
{
/** Where the audio to render comes from. */
enum class SignalSource
{
    none,
    wavFile,
    impulse,
    sine
};

/** One --set: a parameter (identifier or display name) and the text typed for it. */
struct ParameterSetting
{
    juce::String parameter;
    juce::String text;
};

/** Everything the command line asks for. New options add a field here and a row to the option
    table in CommandLine.cpp. */
struct HostOptions
{
    juce::String module;
    bool describe = false;
    bool showHelp = false;

    SignalSource source = SignalSource::none;
    juce::String inputFile;
    double sineFrequency = 0.0;
    juce::String outputFile;
    std::optional<int> length;

    std::optional<double> sampleRate;
    int blockSize = 512;
    std::optional<ChannelLayout> layout;
    std::vector<ParameterSetting> settings;

    juce::String loadStateFile;
    juce::String saveStateFile;

    juce::String snapshotFile;
    std::optional<double> editorScale;
    std::optional<double> editorCostSeconds;

    bool opensEditor() const noexcept { return snapshotFile.isNotEmpty() || editorCostSeconds.has_value(); }

    bool renders() const noexcept { return source != SignalSource::none; }
};

struct ParseResult
{
    HostOptions options;
    juce::String error;

    bool ok() const noexcept { return error.isEmpty(); }
};

/** Parses the arguments after the program name. */
ParseResult parseCommandLine (const juce::StringArray& arguments);

juce::String usageText();
} // namespace brannox::host
