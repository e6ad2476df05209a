#pragma once

#include "PluginSession.h"

#include <ostream>

namespace brannox::host
{
/** What the open editor costs: the process's CPU time, as a share of one core, while the plug-in
    plays in real time with its editor closed and open, once with a gated sine and once in silence
    (after the display's history has settled). Each phase lasts `seconds`. A benchmark to read,
    not a test: the figures depend on the machine and on its load, which is printed with them.
    Must run on the message thread with a display. False, with the reason in `error`, when the
    plug-in has no editor. */
bool measureEditorCost (PluginSession& session, double seconds, std::ostream& out, juce::String& error);
} // namespace brannox::host
