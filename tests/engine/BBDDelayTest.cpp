/*
 * Runs the delay line over whole test signals and checks its ring size, delay, clock rate,
 * filtering, limiting, feedback and recovery from values that are not finite. LineRig turns
 * constant settings into the per-sample control arrays that processBlock takes, and the line
 * inside it keeps its state from one run to the next. Some tests compare with figures worked out
 * from stages, delay time and sample rate; others demand exactly equal output from two ways of
 * processing the same deterministic noise. A line has to be prepared before it produces output.
 */
#include "engine/BBDDelay.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Passed as the interpolation argument of processBlock, so the numbers have to agree with what the
// line expects.
constexpr int kLinear = 0;
constexpr int kCatmullRom = 1;
constexpr int kSinc = 2;

/** A line and constant per-sample controls, run over whole signals. */
struct LineRig
{
    LineRig (int stages, float sampleRate) { line.prepare (stages, sampleRate); }

    // Spreads the constant settings over one array entry per input sample and processes everything
    // as a single block. The line is not reset first, so a second call continues with whatever the
    // previous signal left in the ring.
    std::vector<float> run (const std::vector<float>& input)
    {
        const size_t n = input.size();
        std::vector<float> times (n, delayTime), highPass (n, highPassHz), feedback (n, feedbackAmount), out (n);
        line.processBlock (input.data(), times.data(), lowPassStages, highPass.data(), feedback.data(), interpolation, out.data(), static_cast<int> (n));
        return out;
    }

    BBDDelay line;
    // In seconds: 0.25 at 48 kHz is 12000 samples.
    float delayTime = 0.25f;
    float highPassHz = 20.0f;
    float feedbackAmount = 0.0f;
    int lowPassStages = 1;
    int interpolation = kCatmullRom;
};

// The length must be at least 1, because the first sample is written unconditionally.
std::vector<float> impulse (size_t length)
{
    std::vector<float> signal (length, 0.0f);
    signal[0] = 1.0f;
    return signal;
}

// Repeatable noise from a linear congruential generator that relies on unsigned wrap-around. The
// seed is fixed, so each call yields the same sequence: a shorter signal is the start of a longer
// one, and two amplitudes give scaled copies.
std::vector<float> noise (size_t length, float amplitude)
{
    std::vector<float> signal (length);
    unsigned state = 12345u;

    for (auto& s : signal)
    {
        state = state * 1664525u + 1013904223u;
        // With a 32-bit state the shift leaves 0 to 16777215, which a float holds exactly.
        // Dividing by 8388608 gives 0 to just under 2, and subtracting 1 centres it on zero.
        s = amplitude * (static_cast<float> (state >> 8) / 8388608.0f - 1.0f);
    }

    return signal;
}

// Compares magnitudes, so a negative peak counts as well. Among equal peaks the first wins, and an
// all-zero signal gives 0.
int peakIndex (const std::vector<float>& signal)
{
    const auto peak = std::max_element (signal.begin(), signal.end(), [] (float a, float b)
        { return std::abs (a) < std::abs (b); });
    return static_cast<int> (peak - signal.begin());
}

// Takes a half-open range that must not be empty, since the sum is divided by its length. Summing
// in double keeps long signals from losing small terms.
float rms (const float* begin, const float* end)
{
    double sum = 0.0;

    for (auto* p = begin; p != end; ++p)
        sum += static_cast<double> (*p) * static_cast<double> (*p);

    return static_cast<float> (std::sqrt (sum / static_cast<double> (end - begin)));
}

//==============================================================================
TEST (BBDDelay, UnpreparedLineLeavesItsOutputUntouched)
{
    BBDDelay line;
    EXPECT_FALSE (line.hasRing());

    const float in[4] { 1.0f, 1.0f, 1.0f, 1.0f }, times[4] { 0.1f, 0.1f, 0.1f, 0.1f }, hp[4] { 20, 20, 20, 20 }, fb[4] {};
    // A marker value that processing would be unlikely to produce, so a write to the output shows
    // up.
    float out[4] { 7.0f, 7.0f, 7.0f, 7.0f };
    line.processBlock (in, times, 1, hp, fb, kCatmullRom, out, 4);

    for (float v : out)
        EXPECT_EQ (v, 7.0f);

    line.reset(); // harmless without a ring
    EXPECT_FALSE (line.hasRing());
}

struct SizeCase
{
    int stages;
    int size;
};

using BBDRingSize = testkit::CaseTest<SizeCase>;

// The expected size is the larger of 64 and stages + 32: 16 stages would need 48 and get 64, 32
// stages land on 64 exactly, and 128 give 160.
TEST_P (BBDRingSize, HoldsTheStagesPlus32SpareSlotsAndAtLeast64)
{
    BBDDelay line;
    line.prepare (GetParam().stages, 48000.0f);
    EXPECT_TRUE (line.hasRing());
    EXPECT_EQ (line.getSize(), GetParam().size);
}

void PrintTo (const SizeCase& c, std::ostream* os)
{
    *os << "stages_" << c.stages;
}

INSTANTIATE_TEST_SUITE_P (StageCounts,
    BBDRingSize,
    ::testing::Values (SizeCase { 16, 64 },
        SizeCase { 31, 64 },
        SizeCase { 32, 64 },
        SizeCase { 128, 160 },
        SizeCase { 256, 288 },
        SizeCase { 512, 544 },
        SizeCase { 1024, 1056 },
        SizeCase { 2048, 2080 },
        SizeCase { 4096, 4128 }),
    testkit::ByDescription());

TEST (BBDDelay, SilenceGivesExactZeroAfterPrepareAndAfterReset)
{
    for (const int quality : { kLinear, kCatmullRom, kSinc })
    {
        LineRig rig (512, 48000.0f);
        rig.interpolation = quality;
        // Strong feedback keeps any leftover in the ring circulating, so a residue has many
        // chances to reach the output.
        rig.feedbackAmount = 1.5f;
        rig.lowPassStages = 8;

        const std::vector<float> silence (20000, 0.0f);
        auto out = rig.run (silence);
        EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v)
            { return v == 0.0f; }))
            << quality;

        // Loads the ring and the filters with signal, so that the silence which follows really
        // tests reset.
        rig.run (noise (20000, 1.0f));
        rig.line.reset();
        out = rig.run (silence);
        EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v)
            { return v == 0.0f; }))
            << quality;
    }
}

TEST (BBDDelay, SecondPrepareReplacesTheRingAndStartsFromSilence)
{
    LineRig rig (128, 48000.0f);
    rig.delayTime = 0.01f;
    rig.run (noise (4000, 1.0f));

    // Changes both stage count and sample rate while the old ring still holds noise. The write
    // index must also return to 0, not just the contents.
    rig.line.prepare (4096, 44100.0f);
    EXPECT_EQ (rig.line.getSize(), 4128);
    EXPECT_EQ (rig.line.getWriteIndex(), 0);

    const auto out = rig.run (std::vector<float> (20000, 0.0f));
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v)
        { return v == 0.0f; }));
}

//==============================================================================
struct ImpulseCase
{
    int stages;
    float sampleRate;
    float delayTime;
    int interpolation;
    // Output index of the largest magnitude. For 4096 stages, 0.25 s and 48 kHz the clock makes
    // 4096 / 12000 = 0.3413 ticks per sample, so linear's extra tick is about 2.93 samples and its
    // peak falls at 12003 instead of 12000.
    int expectedPeak;
};

using BBDImpulse = testkit::CaseTest<ImpulseCase>;

// Catmull-Rom and sinc peak within a sample of T x fs; linear reads one clock tick (1 / o samples) later.
TEST_P (BBDImpulse, PeaksAtTheDelayTime)
{
    const auto param = GetParam();
    LineRig rig (param.stages, param.sampleRate);
    rig.delayTime = param.delayTime;
    rig.interpolation = param.interpolation;

    // Leaves room well past the expected index, so a peak that comes too late is found as well.
    const auto out = rig.run (impulse (static_cast<size_t> (param.expectedPeak) * 2 + 200));
    EXPECT_EQ (peakIndex (out), param.expectedPeak);
    EXPECT_GT (std::abs (out[static_cast<size_t> (param.expectedPeak)]), 0.0f);
}

const char* interpolationName (int interpolation)
{
    // Anything other than linear or sinc is named catmullRom, so a new quality needs its own
    // branch here.
    return interpolation == kLinear ? "linear" : interpolation == kSinc ? "sinc"
                                                                        : "catmullRom";
}

void PrintTo (const ImpulseCase& c, std::ostream* os)
{
    *os << "stages_" << c.stages << "_at_" << testkit::numberName (c.sampleRate) << "_delay_" << testkit::numberName (c.delayTime) << "_" << interpolationName (c.interpolation);
}

INSTANTIATE_TEST_SUITE_P (Lines,
    BBDImpulse,
    ::testing::Values (ImpulseCase { 4096, 48000.0f, 0.25f, kCatmullRom, 12000 },
        ImpulseCase { 4096, 48000.0f, 0.25f, kSinc, 12000 },
        ImpulseCase { 4096, 48000.0f, 0.25f, kLinear, 12003 },
        ImpulseCase { 128, 48000.0f, 0.002f, kCatmullRom, 96 },
        ImpulseCase { 128, 48000.0f, 0.002f, kSinc, 96 },
        ImpulseCase { 128, 48000.0f, 0.002f, kLinear, 97 },
        ImpulseCase { 1024, 44100.0f, 0.05f, kCatmullRom, 2205 }),
    testkit::ByDescription());

//==============================================================================
struct ClockCase
{
    int stages;
    float sampleRate;
    float delayTime;
    // Before clamping this is stages / (delay time x sample rate). For 128 stages, 10 s and 44.1
    // kHz that is about 0.00029, which is raised to 0.001.
    float ticksPerSample; // after the clamps to 0.001 ... 1000
    int samples;
};

using BBDClock = testkit::CaseTest<ClockCase>;

// Reads the clock rate from how far the write index has moved since prepare. With 4096 stages at
// 48 kHz and 0.0001 s the rate is 4096 / 4.8 = 853.33, so the three advances between four samples
// give 2560.
TEST_P (BBDClock, BucketsShiftAtTheClampedClockRate)
{
    const auto param = GetParam();
    LineRig rig (param.stages, param.sampleRate);
    rig.delayTime = param.delayTime;
    rig.run (std::vector<float> (static_cast<size_t> (param.samples), 0.0f));

    // The clock advances after each sample's writes, so the last sample's ticks are still pending.
    // The sample counts put the expected tick count half-way between whole numbers.
    const double ticks = static_cast<double> (param.ticksPerSample) * (param.samples - 1);
    // The write index wraps at the ring size. Only while the expected count stays below it can the
    // index be read as the total number of ticks.
    ASSERT_LT (ticks, rig.line.getSize());
    EXPECT_NEAR (rig.line.getWriteIndex(), ticks, 1.0);
}

void PrintTo (const ClockCase& c, std::ostream* os)
{
    *os << "stages_" << c.stages << "_at_" << testkit::numberName (c.sampleRate) << "_delay_" << testkit::numberName (c.delayTime);
}

INSTANTIATE_TEST_SUITE_P (Clamps,
    BBDClock,
    ::testing::Values (
        // 128 stages at 44.1 kHz hold at 128 / (0.001 x 44100) = 2.902 s.
        ClockCase { 128, 44100.0f, 10.0f, 0.001f, 100501 },
        ClockCase { 128, 44100.0f, 3.0f, 0.001f, 100501 },
        ClockCase { 128, 44100.0f, 1.451247f, 0.002f, 50251 },
        // 4096 stages reach 92.88 s before the floor.
        ClockCase { 4096, 44100.0f, 200.0f, 0.001f, 1000501 },
        ClockCase { 4096, 44100.0f, 46.43991f, 0.002f, 1000251 },
        // 4096 stages at 48 kHz, 0.25 s: 0.3413333 ticks per sample (16384 Hz).
        ClockCase { 4096, 48000.0f, 0.25f, 0.3413333f, 3001 },
        // The shortest delay the processor passes: about 853 writes per sample.
        ClockCase { 4096, 48000.0f, 0.0001f, 853.3333f, 4 },
        // 0.00005 s and below, 0 and negative included, act as 0.00005 s; 1000 at most.
        ClockCase { 4096, 48000.0f, 0.00008f, 1000.0f, 5 },
        ClockCase { 4096, 48000.0f, 0.00005f, 1000.0f, 5 },
        ClockCase { 4096, 48000.0f, 0.0f, 1000.0f, 5 },
        ClockCase { 4096, 48000.0f, -1.0f, 1000.0f, 5 }),
    testkit::ByDescription());

TEST (BBDDelay, DelayTimesBeyondTheClampsGiveTheSameOutput)
{
    const auto input = noise (3000, 0.5f);

    auto render = [&] (int stages, float time)
    {
        LineRig rig (stages, 48000.0f);
        rig.delayTime = time;
        return rig.run (input);
    };

    EXPECT_EQ (render (4096, 0.0f), render (4096, 0.00005f));
    // 4096 stages at 0.00008 s would need 4096 / 3.84, about 1067 ticks per sample, so this time
    // is already held at 1000, just like a negative one.
    EXPECT_EQ (render (4096, -3.0f), render (4096, 0.00008f));
    EXPECT_NE (render (4096, 0.0001f), render (4096, 0.00005f));
    // At the slow end, 128 stages and 5 s ask for about 0.0005 ticks per sample. Both times are
    // raised to 0.001 and have to sound identical.
    EXPECT_EQ (render (128, 5.0f), render (128, 50.0f));
}

//==============================================================================
// Gain of a one-pole low-pass with coefficient a at angular frequency w (radians per sample).
double onePoleGain (double a, double w)
{
    const double re = 1.0 - (1.0 - a) * std::cos (w);
    const double im = (1.0 - a) * std::sin (w);
    return a / std::sqrt (re * re + im * im);
}

struct CutoffCase
{
    int stages;
    float delayTime;
    // The clock is stages / delay time: 128 / 0.25 s is 512 Hz, which gives 256 Hz. For 128 /
    // 0.003 s half the clock would be 21333 Hz, so the 20 kHz cap applies.
    double cutoffHz; // half the clock rate, at most 20 kHz
};

using BBDAntiAlias = testkit::CaseTest<CutoffCase>;

// Eight stages against one: the resampling and the high-pass cancel in the ratio, leaving seven
// one-pole stages at the cutoff that follows the clock.
TEST_P (BBDAntiAlias, CutoffFollowsTheClock)
{
    const auto param = GetParam();
    constexpr float fs = 48000.0f;
    constexpr double toneHz = 64.0;

    std::vector<float> tone (static_cast<size_t> (fs * 3.0f));

    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float> (0.1 * std::sin (2.0 * 3.141592653589793 * toneHz * static_cast<double> (i) / fs));

    auto levelWith = [&] (int lowPassStages)
    {
        LineRig rig (param.stages, fs);
        rig.delayTime = param.delayTime;
        rig.lowPassStages = lowPassStages;
        const auto out = rig.run (tone);
        // Measures the last of three seconds, after the line has filled and settled. One second
        // holds 64 whole cycles of the tone, so the level does not depend on the phase.
        return rms (out.data() + out.size() - 48000, out.data() + out.size());
    };

    const double w = 2.0 * 3.141592653589793 * toneHz / fs;
    const double a = 1.0 - std::exp (-2.0 * 3.141592653589793 * param.cutoffHz / fs);
    // At a cutoff of 256 Hz one stage passes about 0.970 of the 64 Hz tone, and seven of them
    // about 0.81.
    const double expected = std::pow (onePoleGain (a, w), 7.0);

    EXPECT_NEAR (levelWith (8) / levelWith (1), expected, 0.01);
}

void PrintTo (const CutoffCase& c, std::ostream* os)
{
    *os << "stages_" << c.stages << "_delay_" << testkit::numberName (c.delayTime);
}

INSTANTIATE_TEST_SUITE_P (Clocks,
    BBDAntiAlias,
    ::testing::Values (CutoffCase { 128, 0.25f, 256.0 }, // clock 512 Hz
        CutoffCase { 128, 0.125f, 512.0 },               // clock 1024 Hz
        CutoffCase { 4096, 0.25f, 8192.0 },              // clock 16384 Hz
        CutoffCase { 128, 0.003f, 20000.0 }),
    testkit::ByDescription());

//==============================================================================
struct LimiterCase
{
    // A constant input level and the output it should settle to. Above the knee the output stays
    // at -1 dB, or 0.8913: 20 dB in with a gain of -21 dB gives the same result as 14 dB in with
    // -15 dB.
    float level;
    float expectedOutput;
};

using BBDLimiter = testkit::CaseTest<LimiterCase>;

// A high-pass at 0 Hz passes DC, so the read-out holds a constant level.
TEST_P (BBDLimiter, SteadyStateGainFollowsTheSoftKnee)
{
    const auto [level, expectedOutput] = GetParam();
    LineRig rig (128, 48000.0f);
    rig.delayTime = 0.005f;
    rig.highPassHz = 0.0f;

    // Two seconds of input against a delay of 240 samples, so the last output sample is well past
    // the settling phase.
    const auto out = rig.run (std::vector<float> (96000, level));
    // The max keeps the tolerance positive for the case with a negative expected output.
    EXPECT_NEAR (out.back(), expectedOutput, 1.0e-4f * std::max (1.0f, expectedOutput));
}

void PrintTo (const LimiterCase& c, std::ostream* os)
{
    *os << "level_" << testkit::numberName (c.level);
}

INSTANTIATE_TEST_SUITE_P (Levels,
    BBDLimiter,
    ::testing::Values (LimiterCase { 0.1f, 0.1f }, // -20 dB: gain 1
        LimiterCase { 1.0f, 0.6119f },             // 0 dB: -4.27 dB
        LimiterCase { 5.011872f, 0.8913f },        // 14 dB: -15 dB
        LimiterCase { 10.0f, 0.8913f },            // 20 dB: -21 dB
        LimiterCase { -10.0f, -0.8913f },
        LimiterCase { 100.0f, 0.8913f }),
    testkit::ByDescription());

struct FeedbackCase
{
    float amount;
    int interpolation;
};

using BBDFeedback = testkit::CaseTest<FeedbackCase>;

TEST_P (BBDFeedback, LimiterHoldsTheLoopAtFullFeedback)
{
    LineRig rig (256, 48000.0f);
    rig.delayTime = 0.01f;
    rig.feedbackAmount = GetParam().amount;
    rig.interpolation = GetParam().interpolation;

    auto input = noise (96000, 1.0f);
    // Appends two seconds of silence to two seconds of noise, so whatever sounds near the end can
    // only come from the feedback loop.
    input.resize (192000, 0.0f);
    const auto out = rig.run (input);

    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float v)
        { return std::isfinite (v) && std::abs (v) < 4.0f; }));
    // The tail keeps ringing, at about -1 dB power or below.
    const float tail = rms (out.data() + 144000, out.data() + out.size());
    // The lower bound catches a loop that dies away and the upper one a loop that the limiter
    // fails to hold. -1 dB is 0.8913, a little below 0.95.
    EXPECT_GT (tail, 0.1f);
    EXPECT_LT (tail, 0.95f);
}

void PrintTo (const FeedbackCase& c, std::ostream* os)
{
    *os << "feedback_" << testkit::numberName (c.amount) << "_" << interpolationName (c.interpolation);
}

INSTANTIATE_TEST_SUITE_P (Amounts,
    BBDFeedback,
    ::testing::Values (FeedbackCase { 2.0f, kCatmullRom },
        FeedbackCase { -2.0f, kCatmullRom },
        FeedbackCase { 2.0f, kLinear },
        FeedbackCase { -2.0f, kSinc }),
    testkit::ByDescription());
} // namespace

namespace
{
//==============================================================================
using BBDPair = testkit::CaseTest<int>;

// The processor runs its two channels' lines side by side; each must come out exactly as if run alone.
TEST_P (BBDPair, GivesExactlyWhatEachLineGivesAlone)
{
    const int quality = GetParam();
    constexpr int n = 9000;
    const auto left = noise (n, 0.9f);
    auto right = noise (n + 7, 0.6f);
    // Both noise calls start from the same seed, so without dropping seven samples the right input
    // would be a scaled copy of the left, and mixed-up channels would be harder to notice.
    right.erase (right.begin(), right.begin() + 7);

    std::vector<float> timesLeft (n), timesRight (n), highPass (n), feedback (n);

    // Gives the two lines very different clocks: the left delay drifts between 0.001 and 0.005 s,
    // while the right one jumps through 0.0001, 0.0002 and 0.0003 s from sample to sample. The
    // shared high-pass climbs in steps and the feedback changes sign half-way.
    for (int i = 0; i < n; ++i)
    {
        timesLeft[static_cast<size_t> (i)] = 0.003f + 0.002f * std::sin (static_cast<float> (i) * 0.001f);
        timesRight[static_cast<size_t> (i)] = 0.0001f + 0.0001f * static_cast<float> (i % 3);
        highPass[static_cast<size_t> (i)] = 20.0f + static_cast<float> (i / 1000) * 50.0f;
        feedback[static_cast<size_t> (i)] = i < n / 2 ? 1.9f : -2.0f;
    }

    for (const int stages : { 1, 3, 8 })
    {
        // Four separate lines, rebuilt for each low-pass setting, so no state passes between the
        // two ways of processing or between settings.
        BBDDelay aloneLeft, aloneRight, pairLeft, pairRight;

        for (auto* line : { &aloneLeft, &aloneRight, &pairLeft, &pairRight })
            line->prepare (256, 48000.0f);

        std::vector<float> outAloneLeft (n), outAloneRight (n), outPairLeft (n), outPairRight (n);

        // State has to carry across block borders. 9000 samples make 17 blocks of 512 and a last
        // one of 296, so a shorter block is covered too.
        for (int start = 0; start < n; start += 512)
        {
            const int count = std::min (512, n - start);
            const auto at = static_cast<size_t> (start);
            aloneLeft.processBlock (left.data() + at, timesLeft.data() + at, stages, highPass.data() + at, feedback.data() + at, quality, outAloneLeft.data() + at, count);
            aloneRight.processBlock (right.data() + at, timesRight.data() + at, stages, highPass.data() + at, feedback.data() + at, quality, outAloneRight.data() + at, count);
            BBDDelay::processPair (pairLeft, pairRight, left.data() + at, right.data() + at, timesLeft.data() + at, timesRight.data() + at, stages, highPass.data() + at, feedback.data() + at, quality, outPairLeft.data() + at, outPairRight.data() + at, count);
        }

        EXPECT_EQ (outPairLeft, outAloneLeft) << stages;
        EXPECT_EQ (outPairRight, outAloneRight) << stages;
        EXPECT_EQ (pairLeft.getWriteIndex(), aloneLeft.getWriteIndex());
    }
}

INSTANTIATE_TEST_SUITE_P (Qualities, BBDPair, ::testing::Values (kLinear, kCatmullRom, kSinc));

//==============================================================================
struct WideCase
{
    int stages;
    // The shortest time sets the highest write count: 1024 stages at 0.0002 s and 48 kHz need 1024
    // / 9.6, about 107 writes per sample.
    float shortest, longest; // delay times swept between, seconds
};

class BBDWideWrites : public ::testing::TestWithParam<WideCase>
{
};

// Many clocked writes per sample, in runs of every length and split at the ring's end in every
// place: the 256-bit writes must give exactly what the 128-bit ones give.
TEST_P (BBDWideWrites, GiveTheSameBitsAsTheNarrowOnes)
{
    if (! BBDDelay::hasWideWrites())
        GTEST_SKIP() << "this CPU has no 256-bit vectors";

    const auto param = GetParam();
    constexpr int n = 4000;
    const auto input = noise (n, 0.9f);
    std::vector<float> times (n), highPass (n, 20.0f), feedback (n, 1.5f);

    for (int i = 0; i < n; ++i)
    {
        // Moves between 0 and 1, so the delay time stays between the case's two limits while the
        // number of writes per sample keeps changing.
        const float sweep = 0.5f + 0.5f * std::sin (static_cast<float> (i) * 0.01f);
        times[static_cast<size_t> (i)] = param.shortest + (param.longest - param.shortest) * sweep;
    }

    std::vector<float> outputs[2];

    for (const bool wide : { false, true })
    {
        // The switch is static and belongs to the class, not to one line, so it is set before the
        // line is made and the two renderings run one after the other.
        BBDDelay::setWideWrites (wide);
        BBDDelay line;
        line.prepare (param.stages, 48000.0f);
        auto& out = outputs[wide ? 1 : 0];
        out.resize (n);

        for (int start = 0; start < n; start += 256)
        {
            const auto at = static_cast<size_t> (start);
            line.processBlock (input.data() + at, times.data() + at, 4, highPass.data() + at, feedback.data() + at, kSinc, out.data() + at, std::min (256, n - start));
        }
    }

    // Leaves the wide writes switched on for tests that run later in the same process.
    BBDDelay::setWideWrites (true);
    EXPECT_EQ (outputs[1], outputs[0]);
}

// Writes per sample: 128 stages about 5 to 27, 1024 about 21 to 107, 4096 about 85 to the clamp
// of 1000.
INSTANTIATE_TEST_SUITE_P (Lines,
    BBDWideWrites,
    ::testing::Values (WideCase { 128, 0.0001f, 0.0005f }, WideCase { 1024, 0.0002f, 0.001f }, WideCase { 4096, 0.00001f, 0.001f }),
    [] (const ::testing::TestParamInfo<WideCase>& info)
    { return "Stages" + std::to_string (info.param.stages); });
} // namespace

namespace
{
//==============================================================================
// Controls that are not numbers make the line's state non-finite; the next block must start from
// silence, exactly as a freshly prepared line would, instead of keeping the poison for good.
TEST (BBDDelay, LineWithNonFiniteStateStartsTheNextBlockFromSilence)
{
    // Two equal lines, of which only the first is fed a NaN control; the second shows what a clean
    // start sounds like.
    LineRig poisoned (512, 48000.0f), fresh (512, 48000.0f);
    poisoned.delayTime = fresh.delayTime = 0.005f;
    poisoned.feedbackAmount = std::numeric_limits<float>::quiet_NaN();
    poisoned.run (noise (1000, 0.5f));
    EXPECT_FALSE (poisoned.line.stateIsFinite());

    poisoned.feedbackAmount = fresh.feedbackAmount = 0.5f;
    const auto signal = noise (3000, 0.5f);
    // The comparison is exact, and NaN never equals NaN, so a single bad sample left in the output
    // would fail it.
    EXPECT_EQ (poisoned.run (signal), fresh.run (signal));
    EXPECT_TRUE (poisoned.line.stateIsFinite());
}

// Input beyond +60 dBFS is held there and non-finite input is silence, so the line stays finite.
TEST (BBDDelay, InputIsBoundedAndNonFiniteInputIsSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto signal = noise (4000, 0.5f);

    // Each pair is a bad input value and the ordinary value it must act like. +60 dBFS is a factor
    // of 1000, so 1.0e30 has to behave as 1000, while an infinity counts as 0 rather than as the
    // limit.
    for (const auto& [bad, equivalent] : { std::pair { nan, 0.0f }, { inf, 0.0f }, { -inf, 0.0f }, { 1.0e30f, 1000.0f }, { -std::numeric_limits<float>::max(), -1000.0f } })
    {
        auto withBad = signal, withEquivalent = signal;
        // Samples 100 to 149 are replaced in both copies, so the bad stretch has good signal
        // before and after it, and the rest of the output shows whether the line was disturbed.
        std::fill_n (withBad.begin() + 100, 50, bad);
        std::fill_n (withEquivalent.begin() + 100, 50, equivalent);
        LineRig a (4096, 48000.0f), b (4096, 48000.0f);
        a.delayTime = b.delayTime = 0.01f;
        // Full feedback would keep a wrongly admitted value going round the loop long after the
        // bad stretch has ended.
        a.feedbackAmount = b.feedbackAmount = 2.0f;
        EXPECT_EQ (a.run (withBad), b.run (withEquivalent)) << bad;
        EXPECT_TRUE (a.line.stateIsFinite()) << bad;
    }
}
} // namespace
