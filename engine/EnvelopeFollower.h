#pragma once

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

    float sampleRate = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float envelope = 0.0f;
};
