#pragma once

#include "PluginSession.h"

namespace brannox::host
{
/** Opens the plug-in's editor in a window on the X display while the signal plays through the
    plug-in in real time, then saves what the window shows as a PNG file. Must run on the message
    thread. Returns false, with the reason in `error`, when the plug-in has no editor, the window
    cannot be read or the file cannot be written. */
bool saveEditorSnapshot (PluginSession& session,
    const juce::AudioBuffer<float>& signal,
    const juce::File& pngFile,
    juce::Rectangle<int>& windowBounds,
    juce::String& error);
} // namespace brannox::host
