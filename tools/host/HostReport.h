#pragma once

#include "FactoryInfo.h"
#include "PluginSession.h"

namespace brannox::host
{
/** The module's entry points, factory and classes, one fact per line. */
juce::String describeFactory (const FactoryInfo& info);

/** What a host sees of a loaded instance: buses, accepted layouts, latency, tail, MIDI, programs
    and every parameter with its VST3 number, range texts, default and unit label. Asks about the
    layouts first (that needs an inactive instance), then prepares the session if it is not. */
juce::String describePlugin (PluginSession& session);

/** Hosts ask for short texts; a large limit shows what the plug-in really returns. */
constexpr int kUnlimitedText = 1024;
} // namespace brannox::host
