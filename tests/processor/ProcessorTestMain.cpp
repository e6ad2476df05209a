#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The parameter tree runs a timer, so the message manager must exist for the whole run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
