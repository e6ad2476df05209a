/*
 * Checks a one-pole glide towards a target given per block: its coefficient, its speed, and the
 * cases where it jumps or stands still. A newly prepared smoother glides from 0, while reset makes
 * the next process call take its target at once and later calls glide again. The tests read
 * coefficient, current and state directly, because an empty block or a second prepare changes or
 * keeps them without any output to look at.
 */
#include "engine/ParameterSmoother.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using SmootherCoefficient = testkit::CaseTest<float>;

TEST_P (SmootherCoefficient, IsA4HzOnePoleAndFirstSampleFromZeroEqualsIt)
{
    const float sampleRate = GetParam();
    const double expected = 1.0 - std::exp (-2.0 * 3.141592653589793 * 4.0 / sampleRate);
    ParameterSmoother smoother;
    smoother.prepare (sampleRate);

    // The tolerance is relative because the coefficient shrinks as the sample rate grows.
    EXPECT_NEAR (smoother.coefficient, expected, expected * 1.0e-6);

    float out[3] {};
    smoother.process (1.0f, out, 3);
    // The first step covers coefficient x (1 - 0), which is the coefficient itself.
    EXPECT_EQ (out[0], smoother.coefficient);
    EXPECT_GT (out[1], out[0]);
    EXPECT_GT (out[2], out[1]);
}

INSTANTIATE_TEST_SUITE_P (SampleRates,
    SmootherCoefficient,
    ::testing::Values (22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f));

TEST (ParameterSmoother, CoefficientAt48kHzIsAbout0_00052346)
{
    ParameterSmoother smoother;
    smoother.prepare (48000.0f);
    EXPECT_NEAR (smoother.coefficient, 0.00052346, 5.0e-9);
}

TEST (ParameterSmoother, GlideHasATimeConstantOfAbout40Milliseconds)
{
    ParameterSmoother smoother;
    smoother.prepare (48000.0f);

    // 1 / (2 pi 4 Hz) is 39.8 ms: 1910 samples at 48 kHz reach 1 - 1/e.
    std::vector<float> out (1910);
    smoother.process (1.0f, out.data(), static_cast<int> (out.size()));
    EXPECT_NEAR (out.back(), 1.0 - std::exp (-1.0), 2.0e-3);
}

TEST (ParameterSmoother, ResetSnapsOnceThenGlidesAgain)
{
    ParameterSmoother smoother;
    smoother.prepare (48000.0f);

    float out[8] {};
    smoother.process (0.3f, out, 8); // gliding from 0
    smoother.reset();
    smoother.process (5.0f, out, 8);

    for (float v : out)
        EXPECT_EQ (v, 5.0f);

    // Eight steps of about 0.00052 move the value only from 5 to about 5.004, so it must still lie
    // strictly between the old and new targets.
    smoother.process (6.0f, out, 8);
    EXPECT_GT (out[0], 5.0f);
    EXPECT_LT (out[7], 6.0f);
    EXPECT_LT (out[0], out[7]);
}

TEST (ParameterSmoother, SnapHappensEvenInAnEmptyBlock)
{
    ParameterSmoother smoother;
    smoother.prepare (48000.0f);
    smoother.reset();

    float out[4] { -1.0f, -1.0f, -1.0f, -1.0f };
    smoother.process (2.0f, out, 0);
    EXPECT_EQ (out[0], -1.0f); // nothing written
    // The jump belongs to the call and not to a sample; otherwise the next block would start from
    // a stale value.
    EXPECT_EQ (smoother.current, 2.0f);

    smoother.process (2.0f, out, 4);
    for (float v : out)
        EXPECT_EQ (v, 2.0f);
}

TEST (ParameterSmoother, SettledValueIsWrittenWithoutArithmetic)
{
    ParameterSmoother smoother;
    smoother.prepare (48000.0f);
    smoother.current = 0.7f;

    float out[5] {};
    // The target equals the current value, so even a rounding error in the last bit would fail the
    // exact comparisons.
    smoother.process (0.7f, out, 5);

    for (float v : out)
        EXPECT_EQ (v, 0.7f);

    EXPECT_EQ (smoother.current, 0.7f);
}

TEST (ParameterSmoother, PrepareKeepsValueAndRunningState)
{
    ParameterSmoother smoother;
    smoother.prepare (48000.0f);

    float out[64] {};
    smoother.process (1.0f, out, 64);
    const float before = smoother.current;

    smoother.prepare (96000.0f);
    EXPECT_EQ (smoother.current, before);
    // After a process call state is -1; if prepare changed it, a new sample rate in mid-glide
    // could cause a jump to the target.
    EXPECT_EQ (smoother.state, -1);

    smoother.process (1.0f, out, 1);
    EXPECT_GT (out[0], before);
    EXPECT_LT (out[0], 1.0f);
}
} // namespace
