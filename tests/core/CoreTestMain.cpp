#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// The parameter tree starts a timer, so JUCE's message machinery must exist for the whole run.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    return RUN_ALL_TESTS();
}
