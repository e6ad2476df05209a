/*
 * Smooths a signal's magnitude with one coefficient while it rises and another while it falls,
 * carrying the envelope from block to block. The time setters use the stored sample rate, so
 * prepare comes first and both times must be set again after a rate change.
 */
#include "EnvelopeFollower.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLn9 = 2.1972245773362196;

// Coefficient of a 10 %-90 % rise in the given time.
float coefficientFor (float seconds, float rate) noexcept
{
    // The floor keeps a time of zero from dividing by zero below.
    const float samples = std::max (seconds, 0.00001f) * rate;
    // For example, 0.005 s at 44100 Hz is 220.5 samples, giving about 0.990.
    return std::exp (static_cast<float> (-kLn9 / static_cast<double> (samples)));
}
} // namespace

void EnvelopeFollower::prepare (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;
}

void EnvelopeFollower::setAttackTime (float seconds) noexcept
{
    attackCoefficient = coefficientFor (seconds, sampleRate);
}

void EnvelopeFollower::setReleaseTime (float seconds) noexcept
{
    releaseCoefficient = coefficientFor (seconds, sampleRate);
}

void EnvelopeFollower::reset() noexcept
{
    envelope = 0.0f;
}

void EnvelopeFollower::process (const float* in, float* out, int n) noexcept
{
    float e = envelope;

    for (int i = 0; i < n; ++i)
    {
        e = step (e, std::abs (in[i]));
        out[i] = e;
    }

    envelope = e;
}

void EnvelopeFollower::processPair (EnvelopeFollower& first,
    const float* firstIn,
    float* firstOut,
    EnvelopeFollower& second,
    const float* secondIn,
    float* secondOut,
    int n) noexcept
{
    // One follower passed twice runs its inputs in turn; the loop below would start both from the
    // same envelope and keep only the second result.
    if (&first == &second)
    {
        first.process (firstIn, firstOut, n);
        second.process (secondIn, secondOut, n);
        return;
    }

    float a = first.envelope, b = second.envelope;

    for (int i = 0; i < n; ++i)
    {
        a = first.step (a, std::abs (firstIn[i]));
        b = second.step (b, std::abs (secondIn[i]));
        firstOut[i] = a;
        secondOut[i] = b;
    }

    first.envelope = a;
    second.envelope = b;
}
