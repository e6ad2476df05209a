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

    /** Runs two followers side by side over the same count: the same result as process on each,
        with the two overlapping on the CPU. */
    static void processPair (EnvelopeFollower& first,
        const float* firstIn,
        float* firstOut,
        EnvelopeFollower& second,
        const float* secondIn,
        float* secondOut,
        int n) noexcept;

    /** One step of process: follows |x| and returns the new envelope. */
    float processSample (float x) noexcept
    {
        envelope = step (envelope, std::abs (x));
        return envelope;
    }

    float sampleRate = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float envelope = 0.0f;

private:
    float step (float e, float magnitude) const noexcept
    {
        // Both candidates are formed before the choice, which keeps the choice off the critical path.
        const double attackPart = static_cast<double> (1.0f - attackCoefficient) * static_cast<double> (magnitude);
        const double releasePart = static_cast<double> (1.0f - releaseCoefficient) * static_cast<double> (magnitude);
        const auto attacked = static_cast<float> (attackPart + static_cast<double> (attackCoefficient * e));
        const auto released = static_cast<float> (releasePart + static_cast<double> (releaseCoefficient * e));
        const float next = magnitude > e ? attacked : released;
        return next < 0.0f ? 0.0f : next;
    }
};
