#include "WindowsTestMain.h"

#include <gtest/gtest.h>

namespace
{
juce::File modulePath;
}

const juce::File& windowsTestModule() noexcept
{
    return modulePath;
}

// CTest passes the module's path as the build machine sees it; under Wine the root of that
// file system is drive Z:.
static juce::File toWindowsPath (const juce::String& path)
{
    if (path.startsWithChar ('/'))
        return juce::File ("Z:" + path.replaceCharacter ('/', '\\'));

    return juce::File (path);
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i + 1 < argc; ++i)
        if (juce::String (argv[i]) == "--module")
            modulePath = toWindowsPath (argv[i + 1]);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
