// The factory presets as the engine plays them: each one loaded from the shipped file and run
// through processBlock.

#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

using namespace kelmarund;

namespace
{
juce::File shippedPreset (const juce::String& name)
{
    return juce::File (BRANNOX_FACTORY_PRESET_DIR).getChildFile (name + ".kmd");
}

// Loads the preset as the preset bar does, then starts playback from it as a host would.
void loadShippedPreset (ProcessorRig& rig, const juce::String& name)
{
    const auto file = shippedPreset (name);
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
    rig.processor.getPresetManager().loadPreset (file);
    ASSERT_EQ (rig.processor.getPresetManager().getCurrentPresetPath(), file.getFullPathName());
    rig.processor.reset();
}

double rmsDecibels (const std::vector<float>& signal, size_t from, size_t to)
{
    double sum = 0.0;

    for (size_t i = from; i < to; ++i)
        sum += (double) signal[i] * (double) signal[i];

    return 10.0 * std::log10 (sum / (double) (to - from) + 1.0e-30);
}

size_t peakIndexIn (const std::vector<float>& signal, size_t from, size_t to)
{
    size_t best = from;

    for (size_t i = from; i < to; ++i)
        if (std::abs (signal[i]) > std::abs (signal[best]))
            best = i;

    return best;
}

//==============================================================================
// Each preset with stereo noise, 4 s at 0.5 peak, at two rates. Its level is read over the last
// 2 s, once everything it feeds back has built up: the output as a whole, and the echo part on
// its own (the output less the input: every preset keeps Mix at or below 50 %, where the dry signal
// passes whole). Levels in dB relative to the input. The echo bounds leave a few dB either side of
// what the presets give at 44.1 and 96 kHz; the echo is about 3 dB lower at 96 kHz because the
// line's filters pass the same band of a noise that is spread twice as wide. A preset whose echo
// falls silent, or whose feedback runs away past its limiter, lands outside them.
struct PresetLevel
{
    const char* preset;
    double lowestOutput, highestOutput;
    double lowestEcho, highestEcho;
};

const PresetLevel kPresetLevels[] = {
    { "Dark Long Echo", -1.0, 2.0, -27.0, -16.0 },
    { "Default", -1.0, 2.0, -15.0, -6.0 },
    { "Dotted Eighth", -1.0, 2.0, -21.0, -11.0 },
    { "Modulated Chorus", -1.0, 4.0, -8.0, 0.0 },
    { "Self-Oscillation", -1.0, 2.0, -14.0, -7.0 },
    { "Short Slapback", -1.0, 2.0, -14.0, -5.0 },
};

// From noise at 0.5 peak no preset comes near this; a runaway loop or a lone spike does.
constexpr float kHighestPeak = 1.5f;

void PrintTo (const PresetLevel& c, std::ostream* os)
{
    *os << c.preset;
}

using PresetLevelCase = std::tuple<PresetLevel, double>;

using FactoryPresetLevel = testkit::CaseTest<PresetLevelCase>;

TEST_P (FactoryPresetLevel, StaysFiniteAndWithinItsLevelBounds)
{
    const auto& [expected, rate] = GetParam();
    ProcessorRig rig (rate, 512);
    loadShippedPreset (rig, expected.preset);
    ASSERT_LE (rig.processor.getValueTreeState().getRawParameterValue (kParameter_Mix)->load(), 50.0f);

    const auto length = (size_t) (4.0 * rate);
    const std::vector<std::vector<float>> input { makeNoise (length, 0.5f, 1u), makeNoise (length, 0.5f, 2u) };
    const auto output = rig.run (input, 512);
    const auto from = length / 2;

    for (size_t c = 0; c < 2; ++c)
    {
        SCOPED_TRACE ("channel " + std::to_string (c));

        for (size_t i = 0; i < length; ++i)
            ASSERT_TRUE (std::isfinite (output[c][i])) << "sample " << i;

        std::vector<float> echo (length);

        for (size_t i = 0; i < length; ++i)
            echo[i] = output[c][i] - input[c][i];

        const auto inputLevel = rmsDecibels (input[c], from, length);
        const auto outputLevel = rmsDecibels (output[c], from, length) - inputLevel;
        const auto echoLevel = rmsDecibels (echo, from, length) - inputLevel;
        float peak = 0.0f;

        for (const auto sample : output[c])
            peak = std::max (peak, std::abs (sample));

        EXPECT_LT (peak, kHighestPeak);

        EXPECT_GE (outputLevel, expected.lowestOutput);
        EXPECT_LE (outputLevel, expected.highestOutput);
        EXPECT_GE (echoLevel, expected.lowestEcho);
        EXPECT_LE (echoLevel, expected.highestEcho);
    }
}

INSTANTIATE_TEST_SUITE_P (Shipped,
    FactoryPresetLevel,
    ::testing::Combine (::testing::ValuesIn (kPresetLevels), ::testing::Values (44100.0, 96000.0)),
    [] (const auto& info)
    {
        std::string name;

        for (const char c : std::string (std::get<0> (info.param).preset))
            name += std::isalnum ((unsigned char) c) ? c : '_';

        return name + "_at_" + testkit::numberName (std::get<1> (info.param)) + "_Hz";
    });

// A preset added to the factory folder without a row above would go unplayed.
TEST (FactoryPresets, EveryShippedPresetHasALevelRow)
{
    std::set<juce::String> shipped, listed;

    for (const auto& file : juce::File (BRANNOX_FACTORY_PRESET_DIR).findChildFiles (juce::File::findFiles, false, "*.kmd"))
        shipped.insert (file.getFileNameWithoutExtension());

    for (const auto& row : kPresetLevels)
        listed.insert (row.preset);

    EXPECT_FALSE (shipped.empty());
    EXPECT_EQ (shipped, listed);
}

//==============================================================================
// The default preset's 250 ms echo, and the next one through the 70 % feedback, land at the same
// time at every rate, give or take one tick of the line's clock (4096 stages: every 61 µs). The
// echo's peak falls with the rate, as the filters spread the one-sample impulse over more samples,
// but each pass through the loop keeps the same share of it.
using DefaultPresetEcho = testkit::CaseTest<double>;

TEST_P (DefaultPresetEcho, ComesBackAfterAQuarterSecondAtEveryRate)
{
    const auto rate = GetParam();
    ProcessorRig rig (rate, 512);
    loadShippedPreset (rig, "Default");

    const auto quarter = (size_t) std::lround (0.25 * rate);
    const auto out = rig.run ({ makeImpulse (3 * quarter) }, 512);
    const auto clockTick = std::ceil (0.25 / 4096.0 * rate);

    for (size_t c = 0; c < 2; ++c)
    {
        SCOPED_TRACE ("channel " + std::to_string (c));
        EXPECT_EQ (out[c][0], 1.0f); // the dry impulse, whole

        const auto first = peakIndexIn (out[c], 1, quarter + quarter / 2);
        const auto second = peakIndexIn (out[c], quarter + quarter / 2, 3 * quarter);
        EXPECT_NEAR ((double) first, (double) quarter, clockTick);
        EXPECT_NEAR ((double) (second - first), (double) quarter, clockTick);

        const auto level = std::abs (out[c][first]);
        EXPECT_GT (level, 0.0f);
        const auto passRatio = std::abs (out[c][second]) / level;
        EXPECT_GT (passRatio, 0.4f);
        EXPECT_LT (passRatio, 0.6f);
    }
}

INSTANTIATE_TEST_SUITE_P (Rates,
    DefaultPresetEcho,
    ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
    [] (const auto& info)
    { return testkit::numberName (info.param) + "_Hz"; });
} // namespace
