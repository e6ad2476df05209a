#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace testkit
{
/** Runs every test with the calling thread as JUCE's message thread (the parameter tree and the
    editor need one) and, on Linux, a temporary HOME for the whole run, set before JUCE resolves
    "~" anywhere, so no test sees the developer's own presets or settings. The set-up, when given,
    runs once JUCE is up. */
int runAllTests (int argc, char** argv, const std::function<void()>& setUp = {});

/** The program's arguments that GoogleTest did not take, without the program's name. */
const juce::StringArray& commandLine();
} // namespace testkit
