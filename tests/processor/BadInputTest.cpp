// Bad samples from the host: not-a-number, infinities and absurdly loud bursts must neither
// silence the delay nor leave it broken once the input is sound again.

#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

using namespace kelmarund;

namespace
{
// 10 to the power of 24/20, as a linear sample value.
constexpr float kCeiling = 15.848932f; // +24 dBFS
constexpr double kBurstStart = 0.05;   // seconds
constexpr double kBurstLength = 0.01;
constexpr double kSettle = 2.0; // from the burst's end to the level compared
constexpr double kWindow = 0.05;

enum class Shape
{
    oneSample,
    tenMilliseconds,
    leftOnly // ten milliseconds, left channel only
};

// One kind of bad input: the value written over the clean noise, and how long and on which
// channels.
struct Burst
{
    std::string name;
    float value;
    Shape shape;
};

std::vector<Burst> bursts()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Burst> list;

    // Three non-finite values in three shapes give nine bursts; the loop after this adds four
    // finite ones, each ten milliseconds long on both channels.
    for (const auto& [name, value] : { std::pair { "NaN", nan }, { "PlusInf", inf }, { "MinusInf", -inf } })
        for (const auto& [shapeName, shape] : { std::pair { "OneSample", Shape::oneSample }, { "10ms", Shape::tenMilliseconds }, { "LeftOnly", Shape::leftOnly } })
            list.push_back ({ std::string (name) + "_" + shapeName, value, shape });

    for (const auto& [name, value] : { std::pair { "1e10", 1.0e10f }, { "1e20", 1.0e20f }, { "1e30", 1.0e30f }, { "LargestFloat", std::numeric_limits<float>::max() } })
        list.push_back ({ std::string (name) + "_10ms", value, Shape::tenMilliseconds });

    return list;
}

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo (const Burst& burst, std::ostream* os)
{
    *os << burst.name;
}

using BadInputCase = std::tuple<Burst, int /* quality */, float /* feedback % */, double /* rate */>;

using BadInput = testkit::CaseTest<BadInputCase>;

double rms (const std::vector<float>& signal, size_t from, size_t count)
{
    // The sum is kept in double, where even the square of the largest float fits. The count must
    // not be zero, and the range must lie inside the signal.
    double sum = 0.0;

    for (size_t i = from; i < from + count; ++i)
        sum += static_cast<double> (signal[i]) * signal[i];

    return std::sqrt (sum / static_cast<double> (count));
}

std::vector<std::vector<float>> render (const std::vector<std::vector<float>>& input, int quality, float feedback, float mix, double rate)
{
    // A new rig for each call keeps a burst in one render from reaching the next, in particular
    // the clean reference.
    ProcessorRig rig (rate, 512);
    rig.set (kParameter_Time, 30.0f);
    rig.set (kParameter_Quality, static_cast<float> (quality));
    rig.set (kParameter_Feedback, feedback);
    rig.set (kParameter_Mix, mix);
    rig.set (kParameter_ModDepth, 30.0f);
    rig.set (kParameter_ModStereo, 90.0f);
    rig.processor.reset();
    auto out = rig.run (input, 512);

    // A finite output does not prove a sound state. A NaN held in a recursive value survives
    // further arithmetic, so the envelopes are checked directly, and the waveform history after
    // them.
    for (const auto* envelope : { &ProcessorTestAccess::envelopeLeft (rig.processor), &ProcessorTestAccess::envelopeRight (rig.processor) })
        EXPECT_TRUE (std::isfinite (envelope->envelope));

    for (size_t i = 0; i < 64; ++i)
        EXPECT_TRUE (std::isfinite (rig.processor.waveformLeft[i].load()) && std::isfinite (rig.processor.waveformRight[i].load())) << "history point " << i;

    return out;
}

// Every Mix setting of a row: the output is finite and within +24 dBFS wherever the input is
// (a loud finite burst passes on in the dry part, as the mix law says); two seconds after the
// burst the level is that of a clean render unless the feedback keeps the limiter at its ceiling.
TEST_P (BadInput, LeavesTheOutputFiniteBoundedAndRecovering)
{
    const auto& [burst, quality, feedback, rate] = GetParam();
    // At 44.1 kHz the burst starts at sample 2205 and lasts 441, the comparison starts at 90846
    // and spans 2205, and the render is 93051 samples long. The one-sample burst ignores the rate.
    const auto start = static_cast<size_t> (kBurstStart * rate);
    const auto burstLength = burst.shape == Shape::oneSample ? size_t { 1 } : static_cast<size_t> (kBurstLength * rate);
    const auto compareFrom = start + burstLength + static_cast<size_t> (kSettle * rate);
    const auto window = static_cast<size_t> (kWindow * rate);
    const auto length = compareFrom + window;

    const std::vector<std::vector<float>> clean { makeNoise (length, 0.25f, 1u), makeNoise (length, 0.25f, 2u) };
    auto dirty = clean;

    // With leftOnly the right input stays clean, yet its output has to meet the same bounds.
    for (size_t c = 0; c < 2; ++c)
        if (c == 0 || burst.shape != Shape::leftOnly)
            std::fill_n (dirty[c].begin() + static_cast<std::ptrdiff_t> (start), burstLength, burst.value);

    for (const float mix : { 0.0f, 35.0f, 100.0f })
    {
        SCOPED_TRACE ("Mix " + std::to_string (static_cast<int> (mix)) + " %");
        const auto out = render (dirty, quality, feedback, mix, rate);
        // The share of the dry signal in the mix: whole below 50 %, then falling linearly, so 0 %
        // and 35 % give 1 and 100 % gives 0.
        const float dryGain = mix < 50.0f ? 1.0f : 2.0f * (1.0f - mix * 0.01f);
        // Of the feedback settings used here only 0 % qualifies. At 200 % either way the reference
        // stays empty and must not be read.
        const bool recovers = std::abs (feedback) < 100.0f;
        const auto reference = recovers ? render (clean, quality, feedback, mix, rate) : std::vector<std::vector<float>> {};

        for (size_t c = 0; c < 2; ++c)
        {
            size_t bad = 0;

            for (size_t i = 0; i < length; ++i)
            {
                const float in = dirty[c][i];
                // A non-finite input earns no allowance, so there the output must keep to the
                // ceiling alone. For the largest float the ceiling is lost in rounding and the
                // bound stays finite.
                const float dry = std::isfinite (in) ? std::abs (in) * dryGain : 0.0f;
                // Counting bad samples gives one failure per channel instead of one per sample.
                bad += std::isfinite (out[c][i]) && std::abs (out[c][i]) <= kCeiling + dry ? 0 : 1;
            }

            EXPECT_EQ (bad, 0u) << "channel " << c << ": samples non-finite or above +24 dBFS";

            if (recovers)
            {
                const double ratio = rms (out[c], compareFrom, window) / rms (reference[c], compareFrom, window);
                // Within 3 dB means a ratio between about 0.71 and 1.41.
                EXPECT_NEAR (20.0 * std::log10 (ratio), 0.0, 3.0) << "channel " << c;
            }
        }
    }
}

std::string caseName (const ::testing::TestParamInfo<BadInputCase>& info)
{
    // The quality is used as an index, so it must be 0 to 2. GoogleTest needs names that are
    // unique and made of letters, digits and underscores.
    const auto& [burst, quality, feedback, rate] = info.param;
    const char* qualities[] = { "Vintage", "Modern", "Ideal" };
    return burst.name + "_" + qualities[quality] + "_Feedback" + testkit::numberName (feedback) + "_" + testkit::numberName (rate);
}

// 13 bursts, 3 qualities, 3 feedback settings and 2 rates make 234 cases, each rendered at three
// Mix settings.
INSTANTIATE_TEST_SUITE_P (Bursts,
    BadInput,
    ::testing::Combine (::testing::ValuesIn (bursts()),
        ::testing::Values (0, 1, 2),
        ::testing::Values (-200.0f, 0.0f, 200.0f),
        ::testing::Values (44100.0, 96000.0)),
    caseName);
} // namespace
