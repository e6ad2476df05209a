#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// The test thread is the message thread that JUCE's VST3 hosting expects.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    return RUN_ALL_TESTS();
}
