#include "WindowsModule.h"

#include "tests/kit/TestRun.h"

juce::File windowsTestModule()
{
    const auto& arguments = testkit::commandLine();
    const auto index = arguments.indexOf ("--module");

    if (index < 0 || index + 1 >= arguments.size())
        return {};

    // CTest passes the module's path as the build machine sees it; under Wine the root of that
    // file system is drive Z:.
    const auto path = arguments[index + 1];

    if (path.startsWithChar ('/'))
        return juce::File ("Z:" + path.replaceCharacter ('/', '\\'));

    return juce::File (path);
}
