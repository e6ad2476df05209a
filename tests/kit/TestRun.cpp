/*
 * Prepares the process in a fixed order (arguments, HOME, JUCE, then the optional set-up) and
 * returns GoogleTest's result as the exit code.
 */
#include "TestRun.h"

#if ! JUCE_WINDOWS
#include "TemporaryHome.h"
#endif

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <memory>

namespace testkit
{
namespace
{
    juce::StringArray& arguments()
    {
        static juce::StringArray list;
        return list;
    }
} // namespace

int runAllTests (int argc, char** argv, const std::function<void()>& setUp)
{
    ::testing::InitGoogleTest (&argc, argv);

    // InitGoogleTest has already removed its own flags and lowered argc.
    for (int i = 1; i < argc; ++i)
        arguments().add (argv[i]);

#if ! JUCE_WINDOWS
    // Declared before the JUCE initialiser and so destroyed after it: JUCE shuts down while this
    // folder still exists.
    const ScopedTemporaryHome home;
#endif

    const juce::ScopedJuceInitialiser_GUI juce;

    if (setUp)
        setUp();

    return RUN_ALL_TESTS();
}

const juce::StringArray& commandLine()
{
    return arguments();
}
} // namespace testkit
