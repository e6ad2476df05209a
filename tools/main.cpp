/*
 * Turns the command line into options and hands them to the host, whose result becomes the exit
 * code. Help and usage errors return before JUCE starts.
 */
#include "host/HostApp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    using namespace brannox::host;

    juce::StringArray arguments;

    for (int index = 1; index < argc; ++index)
        arguments.add (juce::String::fromUTF8 (argv[index]));

    const auto parsed = parseCommandLine (arguments);

    // Tested before the parse error, so a help request wins when both are set.
    if (parsed.options.showHelp)
    {
        std::cout << usageText();
        return kExitOk;
    }

    if (! parsed.ok())
    {
        std::cerr << "brannox-host: " << parsed.error << "\n\n"
                  << usageText();
        return kExitUsage;
    }

    // This thread becomes the message thread that JUCE's VST3 hosting expects.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    return runHost (parsed.options, std::cout, std::cerr);
}
