/*
 * Drives the follower with constant levels and measures how its envelope rises and falls, then
 * checks the limits on its times, its reset and its paired processing. Each follower is prepared
 * with a sample rate before its times are set, and keeps its envelope from one process call to the
 * next. Some tests write or read the envelope and coefficients directly, to start from a known
 * level or to compare exact values.
 */
#include "engine/EnvelopeFollower.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<float> follow (EnvelopeFollower& follower, float level, int n)
{
    std::vector<float> in (static_cast<size_t> (n), level);
    std::vector<float> out (static_cast<size_t> (n));
    follower.process (in.data(), out.data(), n);
    return out;
}

// Index of the first sample at or above (rising) or at or below (falling) the threshold.
int firstCrossing (const std::vector<float>& values, float threshold, bool rising)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (rising ? values[i] >= threshold : values[i] <= threshold)
            return static_cast<int> (i);

    // The callers assert an index of at least 0, so a threshold that is not reached fails there
    // instead of distorting the measured time.
    return -1;
}

struct RiseCase
{
    float sampleRate;
    float seconds;
    bool attack;
};

using EnvelopeRiseTime = testkit::CaseTest<RiseCase>;

TEST_P (EnvelopeRiseTime, TenToNinetyPercentTakesTheGivenTime)
{
    const auto [sampleRate, seconds, attack] = GetParam();
    EnvelopeFollower follower;
    follower.prepare (sampleRate);
    // The direction not under test gets 10 s, so using the wrong coefficient would make the
    // measured time far too long.
    follower.setAttackTime (attack ? seconds : 10.0f);
    follower.setReleaseTime (attack ? 10.0f : seconds);

    // A one-pole takes ln 9, about 2.2 time constants, from 10 to 90 percent; four times that span
    // leaves ample room to pass the 90 percent point at 2.3.
    const int n = static_cast<int> (seconds * sampleRate * 4.0f);
    std::vector<float> response;

    if (attack)
    {
        response = follow (follower, 1.0f, n);
    }
    else
    {
        // Sets the starting level directly, since the 10 s attack would take far too long to climb
        // to 1.
        follower.envelope = 1.0f;
        response = follow (follower, 0.0f, n);
    }

    // In a fall from 1 to 0, 10 percent of the way is 0.9 and 90 percent is 0.1, so the thresholds
    // swap.
    const int at10 = firstCrossing (response, attack ? 0.1f : 0.9f, attack);
    const int at90 = firstCrossing (response, attack ? 0.9f : 0.1f, attack);
    ASSERT_GE (at10, 0);
    ASSERT_GE (at90, 0);
    // Crossings fall on whole samples while the expected time may not: 0.005 s at 44.1 kHz is
    // 220.5 samples.
    EXPECT_NEAR (at90 - at10, seconds * sampleRate, 1.0);
}

void PrintTo (const RiseCase& c, std::ostream* os)
{
    *os << (c.attack ? "attack_" : "release_") << testkit::numberName (c.seconds) << "_at_" << testkit::numberName (c.sampleRate);
}

INSTANTIATE_TEST_SUITE_P (Times,
    EnvelopeRiseTime,
    ::testing::Values (RiseCase { 48000.0f, 0.005f, true },
        RiseCase { 44100.0f, 0.005f, true },
        RiseCase { 96000.0f, 0.25f, true },
        RiseCase { 48000.0f, 0.05f, false },
        RiseCase { 44100.0f, 0.25f, false }),
    testkit::ByDescription());

TEST (EnvelopeFollower, UnitStepReachesEightNinthsAfterTheAttackTime)
{
    EnvelopeFollower follower;
    follower.prepare (48000.0f);
    follower.setAttackTime (0.005f);
    follower.setReleaseTime (0.05f);

    // 240 samples are 0.005 s at 48 kHz. Over that time the remaining distance shrinks by e^(-ln
    // 9) = 1/9, which leaves the envelope near 0.8889.
    const auto response = follow (follower, 1.0f, 240);
    EXPECT_NEAR (response.back(), 1.0 - 1.0 / 9.0, 1.0e-5);
    EXPECT_EQ (follower.envelope, response.back());
}

TEST (EnvelopeFollower, NegativeInputIsFollowedByItsMagnitude)
{
    EnvelopeFollower positive, negative;

    for (auto* follower : { &positive, &negative })
    {
        follower->prepare (48000.0f);
        follower->setAttackTime (0.005f);
        follower->setReleaseTime (0.05f);
    }

    // The two outputs are compared for exact equality, so the sign must be gone before any
    // arithmetic that could round differently.
    EXPECT_EQ (follow (positive, 0.8f, 500), follow (negative, -0.8f, 500));
}

TEST (EnvelopeFollower, TimesBelowTenMicrosecondsCountAsTenMicroseconds)
{
    EnvelopeFollower shortest, zero, negative;

    for (auto* follower : { &shortest, &zero, &negative })
        follower->prepare (48000.0f);

    shortest.setAttackTime (0.00001f);
    zero.setAttackTime (0.0f);
    negative.setAttackTime (-1.0f);
    shortest.setReleaseTime (0.00001f);
    zero.setReleaseTime (0.0f);

    // Rules out the case where all the coefficients are 0 and the equalities below would hold for
    // nothing.
    EXPECT_GT (shortest.attackCoefficient, 0.0f);
    EXPECT_EQ (zero.attackCoefficient, shortest.attackCoefficient);
    EXPECT_EQ (negative.attackCoefficient, shortest.attackCoefficient);
    EXPECT_EQ (zero.releaseCoefficient, shortest.releaseCoefficient);
}

TEST (EnvelopeFollower, ResetZeroesOnlyTheEnvelope)
{
    EnvelopeFollower follower;
    follower.prepare (48000.0f);
    follower.setAttackTime (0.005f);
    follower.setReleaseTime (0.05f);
    follow (follower, 1.0f, 100);

    const float attack = follower.attackCoefficient;
    follower.reset();

    EXPECT_EQ (follower.envelope, 0.0f);
    EXPECT_EQ (follower.attackCoefficient, attack);
}
} // namespace

namespace
{
// The processor runs its two display envelopes side by side; each must come out exactly as alone.
TEST (EnvelopeFollower, PairGivesExactlyWhatEachGivesAlone)
{
    EnvelopeFollower aloneA, aloneB, pairA, pairB;

    for (auto* follower : { &aloneA, &aloneB, &pairA, &pairB })
    {
        follower->prepare (48000.0f);
        follower->setAttackTime (0.005f);
        follower->setReleaseTime (0.05f);
    }

    constexpr int n = 5000;
    std::vector<float> a (n), b (n);

    for (int i = 0; i < n; ++i)
    {
        // The second half is 100 times quieter, so this envelope goes through a long release as
        // well as attacks.
        a[static_cast<size_t> (i)] = std::sin (static_cast<float> (i) * 0.01f) * (i < n / 2 ? 1.0f : 0.01f);
        // The remainder runs from 0 to 100 and maps to -1 to 1 in a jumpy order: i = 1 gives 41,
        // which becomes -0.18.
        b[static_cast<size_t> (i)] = static_cast<float> ((i * 7919) % 101) / 50.0f - 1.0f;
    }

    std::vector<float> outAloneA (n), outAloneB (n), outPairA (n), outPairB (n);
    aloneA.process (a.data(), outAloneA.data(), n);
    aloneB.process (b.data(), outAloneB.data(), n);
    // Each follower has its own input, output and state here; mixing up any of them would break
    // the exact comparisons with the separate runs.
    EnvelopeFollower::processPair (pairA, a.data(), outPairA.data(), pairB, b.data(), outPairB.data(), n);

    EXPECT_EQ (outPairA, outAloneA);
    EXPECT_EQ (outPairB, outAloneB);
    EXPECT_EQ (pairB.envelope, aloneB.envelope);
}
} // namespace
