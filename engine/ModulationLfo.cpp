#include "ModulationLfo.h"

#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
}

void ModulationLfo::prepare (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    samplePeriod = 1.0f / newSampleRate;
    twoPiOverSampleRate = static_cast<float> (kTwoPi / static_cast<double> (newSampleRate));
}

void ModulationLfo::reset() noexcept
{
    phase = 0.0f;
}

namespace
{
// One oscillator's running state, held in locals for a block so that stores to the output can't
// force it back through memory.
struct Voice
{
    float phase, s1, s2;

    // The phase at which the oscillator is read: its own, moved by the offset when there is one.
    float readPhase (const float* offset) const noexcept
    {
        float p = phase;

        if (offset != nullptr)
        {
            p = p + *offset;

            if (p >= 1.0f)
                p = p - 1.0f;
            else if (p < 0.0f)
                p = p + 1.0f;
        }

        return p;
    }

    static float cosine (float p) noexcept { return std::cos (static_cast<float> (static_cast<double> (p) * kTwoPi)); }

    // The output at phase + offset through the two stages; then the phase moves on by increment.
    float tick (const float* offset, float a, float increment) noexcept
    {
        return tickWith (cosine (readPhase (offset)), a, increment);
    }

    // The same, given the cosine of the read phase.
    float tickWith (float c, float a, float increment) noexcept
    {
        s1 = (c - s1) * a + s1;
        s2 = (s1 - s2) * a + s2;

        phase = increment + phase;

        if (phase >= 1.0f)
            phase = phase - 1.0f;
        else if (phase < 0.0f)
            phase = phase + 1.0f;

        return s2;
    }
};
} // namespace

void ModulationLfo::takePendingReset (float firstRate) noexcept
{
    if (pendingResetPosition >= 0.0)
    {
        const auto r = static_cast<double> (firstRate);
        phase = static_cast<float> (std::fmod (static_cast<double> (samplePeriod) * pendingResetPosition, 1.0 / r) * r);
        pendingResetPosition = -1.0;
    }
}

void ModulationLfo::process (const float* rate, const float* phaseOffset, float* out, int n) noexcept
{
    if (n < 1)
        return;

    // A request is only ever written between blocks, so it takes effect at the first sample.
    takePendingReset (rate[0]);

    // The output glide depends only on the sample rate.
    const float a = 1.0f - std::exp (-200.0f * twoPiOverSampleRate);
    Voice voice { phase, stage1, stage2 };

    for (int i = 0; i < n; ++i)
        out[i] = voice.tick (phaseOffset != nullptr ? phaseOffset + i : nullptr, a, samplePeriod * rate[i]);

    phase = voice.phase;
    stage1 = voice.s1;
    stage2 = voice.s2;
}

void ModulationLfo::processPair (ModulationLfo& left,
    ModulationLfo& right,
    const float* rate,
    const float* rightOffset,
    float* leftOut,
    float* rightOut,
    int n) noexcept
{
    if (&left == &right || left.samplePeriod != right.samplePeriod || left.twoPiOverSampleRate != right.twoPiOverSampleRate)
    {
        left.process (rate, nullptr, leftOut, n);
        right.process (rate, rightOffset, rightOut, n);
        return;
    }

    if (n < 1)
        return;

    left.takePendingReset (rate[0]);
    right.takePendingReset (rate[0]);

    const float a = 1.0f - std::exp (-200.0f * left.twoPiOverSampleRate);
    const float period = left.samplePeriod;
    Voice l { left.phase, left.stage1, left.stage2 };
    Voice r { right.phase, right.stage1, right.stage2 };

    for (int i = 0; i < n; ++i)
    {
        const float increment = period * rate[i];
        const float pl = l.readPhase (nullptr);
        const float pr = r.readPhase (rightOffset != nullptr ? rightOffset + i : nullptr);
        const float cl = Voice::cosine (pl);

        // Both oscillators run at the same rate, so with no offset they are read at the same
        // phase most of the time, and one cosine serves both.
        const float cr = pr == pl ? cl : Voice::cosine (pr);
        leftOut[i] = l.tickWith (cl, a, increment);
        rightOut[i] = r.tickWith (cr, a, increment);
    }

    left.phase = l.phase;
    left.stage1 = l.s1;
    left.stage2 = l.s2;
    right.phase = r.phase;
    right.stage1 = r.s1;
    right.stage2 = r.s2;
}
