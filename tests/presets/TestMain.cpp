#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main (int argc, char** argv)
{
    // Before JUCE resolves "~" anywhere: no test may see the developer's own home folder. Each
    // test then gets a fresh home below this one (TempHomeTest).
    std::string base = "/tmp/brannox-presets-tests-XXXXXX";

    if (mkdtemp (base.data()) == nullptr)
        return 2;

    setenv ("HOME", base.c_str(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    juce::File (juce::String (base)).deleteRecursively();
    return result;
}
