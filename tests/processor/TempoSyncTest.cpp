#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

using namespace kelmarund;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr float kTwoHertzStep = static_cast<float> (kBlock) * 2.0f / 48000.0f; // phase gained per block

/** Modulation synchronised to 1/4 at 120 BPM (2 Hz, one cycle per quarter note), driven block by block. */
struct SyncRig
{
    SyncRig()
    {
        rig.set (kParameter_ModSync, 1.0f);
        rig.set (kParameter_ModRateN, 1.0f);
        rig.set (kParameter_ModRateD, 4.0f);
        rig.set (kParameter_ModDepth, 50.0f);
        rig.processor.setPlayHead (&playHead);
        rig.processor.reset();
    }

    // One block at the given host state; returns the left oscillator's phase after it.
    float block (juce::int64 time, bool playing, double ppq = 0.5, double bpm = 120.0, int n = kBlock)
    {
        playHead.set (bpm, ppq, time, playing);
        juce::AudioBuffer<float> buffer (2, n);
        buffer.clear();
        rig.process (buffer);
        return ProcessorTestAccess::lfoLeft (rig.processor).phase;
    }

    ProcessorRig rig { kRate, kBlock };
    FakePlayHead playHead;
};

// The host reports a musical position of 0.5 quarter notes in every block, so a phase reset always
// lands on phase 0.5 and then runs on for one block, while a free-running oscillator moves on.
constexpr float kAfterReset = 0.5f + kTwoHertzStep;

struct JumpCase
{
    int timeError; // samples off the expected host time
    bool resets;
};

using SyncResync = testkit::CaseTest<JumpCase>;

TEST_P (SyncResync, OnlyJumpsOfMoreThanOneSampleResetThePhase)
{
    SyncRig sync;
    ASSERT_NEAR (sync.block (0, true), kAfterReset, 1.0e-5f); // the transport start resets

    const float phase = sync.block (kBlock + GetParam().timeError, true);
    EXPECT_NEAR (phase, GetParam().resets ? kAfterReset : kAfterReset + kTwoHertzStep, 1.0e-5f);
}

void PrintTo (const JumpCase& c, std::ostream* os)
{
    *os << "off_" << testkit::numberName (static_cast<double> (c.timeError)) << "_samples_" << (c.resets ? "resets" : "keeps_phase");
}

INSTANTIATE_TEST_SUITE_P (TimeErrors,
    SyncResync,
    ::testing::Values (JumpCase { 0, false },
        JumpCase { 1, false },
        JumpCase { -1, false },
        JumpCase { 2, true },
        JumpCase { -2, true },
        JumpCase { 48000, true }),
    testkit::ByDescription());

TEST (SyncResync, TempoChangeResets)
{
    SyncRig sync;
    sync.block (0, true);

    // The reset takes the first smoothed rate, still about 2 Hz, against the position at 121 BPM:
    // 0.125 x 240 / 121 s x 2 Hz = 0.4959, then one block on. Without a reset: 0.5427.
    const float expected = static_cast<float> (0.125 * 240.0 / 121.0 * 2.0) + kTwoHertzStep;
    EXPECT_NEAR (sync.block (kBlock, true, 0.5, 121.0), expected, 1.0e-3f);
}

TEST (SyncResync, TransportStartResetsAndAStoppedTransportRunsFree)
{
    SyncRig sync;
    EXPECT_NEAR (sync.block (0, false), kTwoHertzStep, 1.0e-6f);
    EXPECT_NEAR (sync.block (0, false), 2.0f * kTwoHertzStep, 1.0e-6f);
    EXPECT_NEAR (sync.block (0, true), kAfterReset, 1.0e-5f);
}

TEST (SyncResync, SwitchingSyncOnWhilePlayingResets)
{
    SyncRig sync;
    sync.rig.set (kParameter_ModSync, 0.0f);
    sync.block (0, true);
    sync.block (kBlock, true);

    sync.rig.set (kParameter_ModSync, 1.0f);
    // The reset takes the first smoothed rate, still the free 1.25 Hz: 0.25 s x 1.25 Hz = 0.3125,
    // then one block on as the rate glides towards 2 Hz. Without a reset: about 0.04.
    EXPECT_NEAR (sync.block (2 * kBlock, true), 0.3125f + static_cast<float> (kBlock) * 1.26f / 48000.0f, 2.0e-3f);
}

TEST (SyncResync, BlockSizeChangeResetsInTheFirstBlockOfTheNewSize)
{
    SyncRig sync;
    sync.block (0, true);
    const float phase = sync.block (kBlock, true, 0.5, 120.0, kBlock / 2);
    EXPECT_NEAR (phase, 0.5f + kTwoHertzStep / 2.0f, 1.0e-5f);

    // The size then stays: no further reset.
    EXPECT_NEAR (sync.block (kBlock + kBlock / 2, true, 0.5, 120.0, kBlock / 2), 0.5f + kTwoHertzStep, 1.0e-5f);
}

TEST (SyncResync, PositionZeroStartsTheCycleAtCosinePlusOne)
{
    SyncRig sync;
    sync.block (0, true, 0.0);
    EXPECT_NEAR (ProcessorTestAccess::lfoLeft (sync.rig.processor).phase, kTwoHertzStep, 1.0e-6f);

    for (int i = 1; i < 4; ++i)
        sync.block (i * kBlock, true, i * kBlock * 2.0 / kRate);

    // About 2048 samples in: the cosine of the phase, through the 200 Hz stages, is close to 1.
    EXPECT_NEAR (ProcessorTestAccess::lfoLeft (sync.rig.processor).stage2, std::cos (2.0f * 3.14159265f * 4 * kTwoHertzStep), 0.02f);
}

//==============================================================================
struct PpqCase
{
    double ppq;
    double equivalentPpq; // the same place in the quarter-note cycle
};

using SyncPosition = testkit::CaseTest<PpqCase>;

// A musical position before the timeline's start wraps in one step, however far back it is, onto
// the place that adding whole notes (4 quarter notes) would reach.
TEST_P (SyncPosition, NegativePositionsWrapToTheSamePhase)
{
    SyncRig far, near;
    const float a = far.block (0, true, GetParam().ppq);
    const float b = near.block (0, true, GetParam().equivalentPpq);
    EXPECT_EQ (a, b);
}

void PrintTo (const PpqCase& c, std::ostream* os)
{
    *os << "ppq_" << testkit::numberName (c.ppq);
}

INSTANTIATE_TEST_SUITE_P (Positions,
    SyncPosition,
    ::testing::Values (PpqCase { -0.75, 3.25 },
        PpqCase { -3.5, 0.5 },
        PpqCase { -4.0, 0.0 },
        PpqCase { -1.0e6 - 2.5, 1.5 },
        PpqCase { -1073741823.75, 0.25 }), // -2^30 + 0.25: 2.7e8 whole notes back
    testkit::ByDescription());

TEST (SyncPosition, AstronomicallyNegativePositionGivesAFinitePhase)
{
    for (const double ppq : { -1.0e300, -std::numeric_limits<double>::max(), -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
    {
        SyncRig sync;
        const float phase = sync.block (0, true, ppq);
        EXPECT_TRUE (phase >= 0.0f && phase < 1.0f) << ppq;
    }
}

//==============================================================================
using UnusableTempo = testkit::CaseTest<double>;

// Zero, negative and non-finite tempos would hang the phase reset or leave the oscillators
// not-a-number; they count as no tempo, so the engine behaves exactly as at 120 BPM.
TEST_P (UnusableTempo, BehavesAsAt120)
{
    auto render = [] (double bpm, SyncRig& sync)
    {
        sync.rig.set (kParameter_TimeSync, 1.0f);
        std::vector<float> out;
        const auto input = makeNoise (kBlock * 40, 0.5f);

        for (int b = 0; b < 40; ++b)
        {
            sync.playHead.set (bpm, 2.0 + b * 0.021, b * kBlock, true);
            juce::AudioBuffer<float> buffer (2, kBlock);
            buffer.copyFrom (0, 0, input.data() + b * kBlock, kBlock);
            buffer.copyFrom (1, 0, input.data() + b * kBlock, kBlock);
            sync.rig.process (buffer);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        return out;
    };

    SyncRig bad, reference;
    const auto out = render (GetParam(), bad);
    EXPECT_EQ (bad.rig.processor.currentBpm.load(), 120.0f);
    EXPECT_EQ (out, render (120.0, reference));
    EXPECT_TRUE (std::isfinite (ProcessorTestAccess::lfoLeft (bad.rig.processor).phase));
}

INSTANTIATE_TEST_SUITE_P (Tempos,
    UnusableTempo,
    ::testing::Values (0.0,
        -0.0,
        -120.0,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()));

TEST (UnusableTempo, AbsurdlyFastTempoIsHeldAtTheFastestAndStaysFinite)
{
    SyncRig sync;
    sync.rig.set (kParameter_ModChaos, 100.0f);

    for (int b = 0; b < 20; ++b)
        sync.block (b * kBlock, true, 1.0, 1.0e300);

    EXPECT_EQ (sync.rig.processor.currentBpm.load(), 10000.0f);
    EXPECT_TRUE (std::isfinite (ProcessorTestAccess::chaos (sync.rig.processor).value));
    EXPECT_TRUE (std::isfinite (ProcessorTestAccess::lfoLeft (sync.rig.processor).stage2));
}
} // namespace
