/*
 * Seeds rand() with a fixed value, works out the start value and targets from the draws, then
 * seeds again so that the generator makes the same draws during its run. The tests feed it one
 * sample or one block at a time after prepare, and read its phase, value, slope and restartPending
 * directly to see where segments end and restarts happen. Because rand() is shared by the process,
 * any extra draw between seeding and process would shift the expected numbers.
 */
#include "engine/ChaosGenerator.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The generator shares the process-wide rand(); seeding it here makes its targets known to the test.
constexpr unsigned kSeed = 20261227u;

struct Segment
{
    int length;
    float valueAtDraw;
};

struct SegmentCase
{
    float sampleRate;
    float rate;
    int exactLength;    // sampleRate / rate
    int shortestLength; // what the single-precision phase sum gives
    int longestLength;
};

using ChaosSegments = testkit::CaseTest<SegmentCase>;

// Segment lengths come from summing 1/fs x r in single precision, which reaches 1 a sample or
// more away from fs / r (at 48 kHz and 2 Hz: 24001 or 24002 samples, not 24000).
TEST_P (ChaosSegments, NewTargetOncePerCycleAndTheValueReachesEachTarget)
{
    const auto param = GetParam();

    std::srand (kSeed);
    const float start = static_cast<float> (std::rand()) / static_cast<float> (RAND_MAX);
    std::vector<float> targets;

    // The start value takes the first draw and stays in 0 to 1; later draws are stretched to -1 to
    // 1, so a draw of half RAND_MAX gives about 0.
    for (int i = 0; i < 4; ++i)
        targets.push_back (2.0f * static_cast<float> (std::rand()) / static_cast<float> (RAND_MAX) - 1.0f);

    std::srand (kSeed);
    ChaosGenerator chaos;
    chaos.prepare (param.sampleRate);

    std::vector<Segment> segments;
    int length = 0;
    float previousPhase = 0.0f;

    // Three segments take about three times exactLength, so the bound of four ends the loop even
    // if the phase stops wrapping.
    for (int i = 0; segments.size() < 3 && i < param.exactLength * 4; ++i)
    {
        float out = 0.0f;
        chaos.process (&param.rate, &out, 1);
        ++length;

        if (i == 0)
        {
            EXPECT_NEAR (out, start + (targets[0] - start) / static_cast<float> (param.exactLength), 1.0e-6f);
        }

        // The phase only drops when it wraps, so this sample closes the segment and is counted in
        // its length.
        if (chaos.phase < previousPhase)
        {
            segments.push_back ({ length, out });
            length = 0;
        }

        previousPhase = chaos.phase;
    }

    ASSERT_EQ (segments.size(), 3u);

    for (size_t s = 0; s < segments.size(); ++s)
    {
        SCOPED_TRACE (s);
        EXPECT_GE (segments[s].length, param.shortestLength);
        EXPECT_LE (segments[s].length, param.longestLength);
        // A segment that is short or long misses its target by that many steps: 35264 samples
        // instead of 35280 is 16 steps of at most 2 / 35280, about 0.0009.
        EXPECT_NEAR (segments[s].valueAtDraw, targets[s], 2.0e-3f);
    }
}

void PrintTo (const SegmentCase& c, std::ostream* os)
{
    *os << "rate_" << testkit::numberName (c.rate) << "_at_" << testkit::numberName (c.sampleRate);
}

INSTANTIATE_TEST_SUITE_P (Rates,
    ChaosSegments,
    ::testing::Values (SegmentCase { 48000.0f, 2.0f, 24000, 24001, 24002 },
        SegmentCase { 48000.0f, 10.0f, 4800, 4800, 4801 },
        SegmentCase { 44100.0f, 1.25f, 35280, 35264, 35265 },
        SegmentCase { 96000.0f, 7.0f, 13714, 13716, 13716 }),
    testkit::ByDescription());

TEST (ChaosGenerator, RestartBeginsBetweenZeroAndOneAndDrawsTwoNumbers)
{
    std::srand (kSeed);
    const float first = static_cast<float> (std::rand()) / static_cast<float> (RAND_MAX);
    // Passes over the draw that becomes the generator's first target.
    std::rand();
    const int third = std::rand();

    std::srand (kSeed);
    ChaosGenerator chaos;
    chaos.prepare (48000.0f);

    const float rate = 1.0f;
    float out = 0.0f;
    chaos.process (&rate, &out, 1);

    // One sample has added one slope, so taking it off gives back the start value.
    EXPECT_GE (chaos.value - chaos.slope, 0.0f);
    EXPECT_FLOAT_EQ (chaos.value - chaos.slope, first);
    EXPECT_FALSE (chaos.restartPending);
    EXPECT_EQ (std::rand(), third); // exactly two draws so far
}

TEST (ChaosGenerator, ResetAbandonsTheSegmentAtTheNextSample)
{
    std::srand (kSeed);
    ChaosGenerator chaos;
    chaos.prepare (48000.0f);

    std::vector<float> rate (1000, 5.0f), out (1000);
    chaos.process (rate.data(), out.data(), 1000);
    // 1000 samples at 5 Hz bring the phase to about 0.104, so a reset that did nothing would fail
    // the check for a single step below.
    ASSERT_GT (chaos.phase, 0.0f);

    chaos.reset();
    EXPECT_TRUE (chaos.restartPending);
    chaos.process (rate.data(), out.data(), 1);
    EXPECT_FLOAT_EQ (chaos.phase, 5.0f / 48000.0f);
    EXPECT_FALSE (chaos.restartPending);
}

TEST (ChaosGenerator, EmptyBlockKeepsTheRestartPending)
{
    ChaosGenerator chaos;
    chaos.prepare (48000.0f);
    chaos.process (nullptr, nullptr, 0);
    EXPECT_TRUE (chaos.restartPending);
}
} // namespace
