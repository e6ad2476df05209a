#pragma once

#include <cmath>

/** Attack/release follower of a signal's magnitude; times are 10 %-90 % rise times. */
struct EnvelopeFollower
{
    void prepare (float sampleRate) noexcept;
    void setAttackTime (float seconds) noexcept;
    void setReleaseTime (float seconds) noexcept;

    /** Sets the envelope to 0; the coefficients stay. */
    void reset() noexcept;

    /** Follows |in| and writes every new envelope value to out. */
    void process (const float* in, float* out, int n) noexcept;

    /** One step of process: follows |x| and returns the new envelope. */
    float processSample (float x) noexcept
    {
        const float magnitude = std::abs (x);
        const float c = magnitude > envelope ? attackCoefficient : releaseCoefficient;
        const double rising = static_cast<double> (1.0f - c) * static_cast<double> (magnitude);
        const auto next = static_cast<float> (rising + static_cast<double> (c * envelope));
        envelope = next < 0.0f ? 0.0f : next;
        return envelope;
    }

    float sampleRate = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float envelope = 0.0f;
};
