#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>

/* What the in-process targets share: JUCE started once for the whole run, a private HOME (the
   preset and settings files live under it) and the check that a load left sane parameters. */
namespace brannox::fuzz
{
/** Starts JUCE's runtime for the process and points HOME at a fresh folder. Never torn down: the
    run ends with the process. */
inline void startOnce()
{
    static const auto* juceRuntime = []
    {
        char folder[] = "/tmp/brannox-fuzz-XXXXXX";

        if (mkdtemp (folder) == nullptr || setenv ("HOME", folder, 1) != 0)
            std::abort();

        return new juce::ScopedJuceInitialiser_GUI();
    }();

    juce::ignoreUnused (juceRuntime);
}

/** Every parameter must stay a finite value inside its range, whatever was loaded. */
inline void checkParameters (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();

        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            __builtin_trap();
    }
}

/** Writes the input where the code under test reads its file. */
inline void writeInput (const juce::File& file, const uint8_t* data, size_t size)
{
    file.getParentDirectory().createDirectory();

    if (! file.replaceWithData (data, size))
        std::abort();
}
} // namespace brannox::fuzz
