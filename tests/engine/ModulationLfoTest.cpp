/*
 * Checks an oscillator that reads a cosine at its phase, plus an optional offset, and smooths it
 * through two one-pole stages. Tests set phase and pendingResetPosition directly, run a block, and
 * look at the output or at the phase left behind. A position of 0 or more in pendingResetPosition
 * is a request that the next processed sample takes, after which the field is negative. Phase,
 * smoothing stages and pending request carry over between process calls, which the reset, empty
 * block and pair tests rely on.
 */
#include "engine/ModulationLfo.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr float kRate = 48000.0f;

ModulationLfo preparedLfo()
{
    ModulationLfo lfo;
    lfo.prepare (kRate);
    return lfo;
}

// Runs one block at a constant rate. A null offset means the phase is read as it is; otherwise
// offset must hold n values.
std::vector<float> run (ModulationLfo& lfo, float rate, int n, const float* offset = nullptr)
{
    std::vector<float> rates (static_cast<size_t> (n), rate), out (static_cast<size_t> (n));
    lfo.process (rates.data(), offset, out.data(), n);
    return out;
}

struct ResetCase
{
    double position; // host position in samples
    float rate;
    float expectedPhase;
};

using LfoPhaseReset = testkit::CaseTest<ResetCase>;

TEST_P (LfoPhaseReset, PhaseIsTheFractionOfTheCycleReachedAtThePosition)
{
    const auto [position, rate, expectedPhase] = GetParam();
    auto lfo = preparedLfo();
    // Begins away from every expected phase, so a request that was ignored would show.
    lfo.phase = 0.3f;
    lfo.pendingResetPosition = position;

    run (lfo, rate, 1);

    // The phase has taken the request and then advanced by one sample.
    EXPECT_NEAR (lfo.phase, expectedPhase + rate / kRate, 1.0e-6);
    EXPECT_LT (lfo.pendingResetPosition, 0.0);
}

void PrintTo (const ResetCase& c, std::ostream* os)
{
    *os << "position_" << testkit::numberName (c.position) << "_rate_" << testkit::numberName (c.rate);
}

INSTANTIATE_TEST_SUITE_P (Positions,
    LfoPhaseReset,
    ::testing::Values (ResetCase { 0.0, 1.0f, 0.0f },
        ResetCase { 1.5 * kRate, 1.0f, 0.5f },
        ResetCase { 2.25 * kRate, 2.0f, 0.5f },
        ResetCase { 10.75 * kRate, 1.0f, 0.75f },
        ResetCase { 3.0 * kRate, 0.25f, 0.75f }),
    testkit::ByDescription());

TEST (ModulationLfo, ResetRequestAtZeroStartsAtCosinePlusOne)
{
    auto lfo = preparedLfo();
    lfo.phase = 0.5f;
    lfo.pendingResetPosition = 0.0;

    // 0.01 Hz barely moves in 0.1 s, so the output settles on the raw cosine, which is 1.
    const auto out = run (lfo, 0.01f, 4800);
    EXPECT_NEAR (out.back(), 1.0f, 1.0e-4f);
}

TEST (ModulationLfo, OutputStagesAreTwo200HzOnePoles)
{
    auto lfo = preparedLfo();
    const auto out = run (lfo, 0.01f, 240);

    // From rest with the raw cosine at 1 the first output is a squared: a is about 0.02584 at 48 kHz.
    EXPECT_NEAR (std::sqrt (out[0]), 0.02584f, 1.0e-5f);

    // Step response of two 200 Hz poles: 1 - e^-x (1 + x) with x = 2 pi 200 t.
    for (const int samples : { 48, 120, 240 })
    {
        // At 48 samples, or 1 ms, x is about 1.257 and the expected response about 0.358; at 240
        // samples x is 2 pi and it is about 0.988.
        const double x = 2.0 * 3.141592653589793 * 200.0 * samples / kRate;
        EXPECT_NEAR (out[static_cast<size_t> (samples - 1)], 1.0 - std::exp (-x) * (1.0 + x), 0.02) << samples;
    }
}

struct OffsetCase
{
    float phase;
    float offset;
    float equivalentPhase;
};

using LfoPhaseOffset = testkit::CaseTest<OffsetCase>;

TEST_P (LfoPhaseOffset, OffsetWrapsIntoOneTurnAndLeavesThePhaseAlone)
{
    const auto [phase, offset, equivalentPhase] = GetParam();
    auto withOffset = preparedLfo();
    auto plain = preparedLfo();
    withOffset.phase = phase;
    plain.phase = equivalentPhase;

    const float rate = 1.0f;
    float a = 0.0f, b = 0.0f;
    withOffset.process (&rate, &offset, &a, 1);
    plain.process (&rate, nullptr, &b, 1);

    // The quarter-turn values in the cases are exact in single precision, so both oscillators read
    // the cosine at the same phase and the outputs can be compared exactly.
    EXPECT_EQ (a, b);
    // The offset applies only to the reading; adding it to the stored phase would move the
    // oscillator further on every sample.
    EXPECT_FLOAT_EQ (withOffset.phase, phase + rate / kRate);
}

void PrintTo (const OffsetCase& c, std::ostream* os)
{
    *os << "phase_" << testkit::numberName (c.phase) << "_offset_" << testkit::numberName (c.offset);
}

// The sums leave the range on both sides: 0.25 - 0.5 = -0.25 wraps up to 0.75, and 0.75 + 0.5 =
// 1.25 wraps down to 0.25.
INSTANTIATE_TEST_SUITE_P (Offsets,
    LfoPhaseOffset,
    ::testing::Values (OffsetCase { 0.25f, -0.5f, 0.75f },
        OffsetCase { 0.75f, 0.5f, 0.25f },
        OffsetCase { 0.5f, 0.25f, 0.75f },
        OffsetCase { 0.0f, -0.25f, 0.75f }),
    testkit::ByDescription());

TEST (ModulationLfo, QuarterTurnOffsetLeadsByAQuarterCycle)
{
    auto left = preparedLfo();
    auto right = preparedLfo();
    const int n = 96000; // two cycles at 1 Hz, long enough for the stages to settle
    std::vector<float> offset (static_cast<size_t> (n), 0.25f);

    // Both sides start at phase 0 and get the same rate, so the offset is the only difference. The
    // last index compared is 79940 + 12000 = 91940, inside the 96000 samples.
    const auto l = run (left, 1.0f, n);
    const auto r = run (right, 1.0f, n, offset.data());

    // Right at sample i matches left a quarter cycle (12000 samples) later, give or take the
    // drift of the single-precision phase sum.
    for (int i = 60000; i < 80000; i += 997)
        EXPECT_NEAR (r[static_cast<size_t> (i)], l[static_cast<size_t> (i + 12000)], 5.0e-3f) << i;
}

TEST (ModulationLfo, PhaseStaysWithinOneTurn)
{
    auto lfo = preparedLfo();
    // One second at 10 Hz takes the phase through about ten wraps.
    const auto out = run (lfo, 10.0f, 48000);

    EXPECT_GE (lfo.phase, 0.0f);
    EXPECT_LT (lfo.phase, 1.0f);

    for (float v : out)
        ASSERT_LE (std::abs (v), 1.0f);
}

TEST (ModulationLfo, ResetZeroesPhaseAndTheOutputGlidesFromWhereItWas)
{
    auto lfo = preparedLfo();
    lfo.phase = 0.5f;
    const auto before = run (lfo, 0.01f, 4800); // settles near cos (pi) = -1
    ASSERT_LT (before.back(), -0.99f);

    lfo.reset();
    EXPECT_EQ (lfo.phase, 0.0f);

    const auto after = run (lfo, 0.01f, 4800);
    // The smoothing stages keep their contents through reset. Had they been cleared, the output
    // would jump from about -1 to near 0, an audible step.
    EXPECT_NEAR (after.front(), before.back(), 0.01f);
    EXPECT_NEAR (after.back(), 1.0f, 1.0e-3f);
}

TEST (ModulationLfo, PendingRequestSurvivesAnEmptyBlock)
{
    auto lfo = preparedLfo();
    lfo.pendingResetPosition = 100.0;
    // With a count of 0 the null pointers must not be read, and there is no rate with which to
    // turn the position into a phase, so the request has to wait.
    lfo.process (nullptr, nullptr, nullptr, 0);
    EXPECT_EQ (lfo.pendingResetPosition, 100.0);
}
} // namespace

namespace
{
// The processor runs its two oscillators side by side; each must come out exactly as if run alone,
// pending phase resets included.
TEST (ModulationLfo, PairGivesExactlyWhatEachGivesAlone)
{
    ModulationLfo aloneLeft, aloneRight, pairLeft, pairRight;

    for (auto* lfo : { &aloneLeft, &aloneRight, &pairLeft, &pairRight })
        lfo->prepare (kRate);

    constexpr int n = 4096;
    std::vector<float> rate (n), offset (n);

    for (int i = 0; i < n; ++i)
    {
        // The rate climbs from 0.5 to about 4.6 Hz and the offset from -0.5 to just under 0.5, so
        // both change on every sample.
        rate[static_cast<size_t> (i)] = 0.5f + 0.001f * static_cast<float> (i);
        offset[static_cast<size_t> (i)] = -0.5f + static_cast<float> (i) / n;
    }

    std::vector<float> outAloneLeft (n), outAloneRight (n), outPairLeft (n), outPairRight (n);

    // Eight blocks of 512 also test that the state is handed on correctly from one call to the
    // next.
    for (int start = 0; start < n; start += 512)
    {
        // The request goes to all four oscillators before the third block, once their phases have
        // moved away from 0.
        if (start == 1024)
            for (auto* lfo : { &aloneLeft, &aloneRight, &pairLeft, &pairRight })
                lfo->pendingResetPosition = 12345.5;

        const auto at = static_cast<size_t> (start);
        aloneLeft.process (rate.data() + at, nullptr, outAloneLeft.data() + at, 512);
        aloneRight.process (rate.data() + at, offset.data() + at, outAloneRight.data() + at, 512);
        // The pair shares one rate, and the offset belongs to the right oscillator alone, which is
        // why the left one is run by itself with a null offset.
        ModulationLfo::processPair (pairLeft, pairRight, rate.data() + at, offset.data() + at, outPairLeft.data() + at, outPairRight.data() + at, 512);
    }

    EXPECT_EQ (outPairLeft, outAloneLeft);
    EXPECT_EQ (outPairRight, outAloneRight);
    EXPECT_EQ (pairRight.phase, aloneRight.phase);
    EXPECT_LT (pairLeft.pendingResetPosition, 0.0);
}
} // namespace
