#pragma once

#include "PluginSession.h"

#include <memory>

namespace brannox::host
{
/** Creates the plug-in's editor and shows it in a window of its own at the top left of the
    screen, as a host does. Null when the plug-in has no editor. Must run on the message thread. */
std::unique_ptr<juce::AudioProcessorEditor> openEditorWindow (PluginSession& session);

/** Closes the window the way a host does: the editor first, then lets the plug-in settle. */
void closeEditorWindow (std::unique_ptr<juce::AudioProcessorEditor>& editor);
} // namespace brannox::host
