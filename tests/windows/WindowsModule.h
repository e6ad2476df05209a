#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The module DLL under test, as given on the command line (--module). */
juce::File windowsTestModule();
