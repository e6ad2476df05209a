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

void ModulationLfo::process (const float* rate, const float* phaseOffset, float* out, int n) noexcept
{
    // The output glide depends only on the sample rate.
    const float a = 1.0f - std::exp (-200.0f * twoPiOverSampleRate);

    // Locals for the block: stores to out can't then force the state back through memory.
    float p0 = phase, s1 = stage1, s2 = stage2;

    for (int i = 0; i < n; ++i)
    {
        if (pendingResetPosition >= 0.0)
        {
            const double r = static_cast<double> (rate[0]);
            p0 = static_cast<float> (std::fmod (static_cast<double> (samplePeriod) * pendingResetPosition, 1.0 / r) * r);
            pendingResetPosition = -1.0;
        }

        float p = p0;

        if (phaseOffset != nullptr)
        {
            p = p + phaseOffset[i];

            if (p >= 1.0f)
                p = p - 1.0f;
            else if (p < 0.0f)
                p = p + 1.0f;
        }

        const float c = std::cos (static_cast<float> (static_cast<double> (p) * kTwoPi));

        s1 = (c - s1) * a + s1;
        s2 = (s1 - s2) * a + s2;
        out[i] = s2;

        p0 = samplePeriod * rate[i] + p0;

        if (p0 >= 1.0f)
            p0 = p0 - 1.0f;
        else if (p0 < 0.0f)
            p0 = p0 + 1.0f;
    }

    phase = p0;
    stage1 = s1;
    stage2 = s2;
}
