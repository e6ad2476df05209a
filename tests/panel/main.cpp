/*
 * Runs the panel tests with JUCE up and X errors ignored before a test opens a window.
 */
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace paneltest
{
void ignoreXErrors();
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    paneltest::ignoreXErrors();
    return RUN_ALL_TESTS();
}
