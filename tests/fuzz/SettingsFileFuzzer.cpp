#include "FuzzSupport.h"

#include "core/PreferenceManager.h"

#include <cmath>

// The per-user settings file as an instance finds it: read when the editor opens, written when
// the user picks a scale.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brannox::fuzz::startOnce();

    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Kelmarund/Brannox/Brannox.settings");
    brannox::fuzz::writeInput (file, data, size);

    kelmarund::PreferenceManager preferences;

    if (! std::isfinite (preferences.getPreference ("EditorScale", 1.0)))
        __builtin_trap();

    preferences.setPreference ("EditorScale", 1.4);

    if (! std::isfinite (preferences.getPreference ("EditorScale", 1.0)))
        __builtin_trap();

    return 0;
}
