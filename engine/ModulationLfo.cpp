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

    for (int i = 0; i < n; ++i)
    {
        if (pendingResetPosition >= 0.0)
        {
            const double r = static_cast<double> (rate[0]);
            phase = static_cast<float> (std::fmod (static_cast<double> (samplePeriod) * pendingResetPosition, 1.0 / r) * r);
            pendingResetPosition = -1.0;
        }

        float p = phase;

        if (phaseOffset != nullptr)
        {
            p = p + phaseOffset[i];

            if (p >= 1.0f)
                p = p - 1.0f;
            else if (p < 0.0f)
                p = p + 1.0f;
        }

        const float c = std::cos (static_cast<float> (static_cast<double> (p) * kTwoPi));

        stage1 = (c - stage1) * a + stage1;
        stage2 = (stage1 - stage2) * a + stage2;
        out[i] = stage2;

        phase = samplePeriod * rate[i] + phase;

        if (phase >= 1.0f)
            phase = phase - 1.0f;
        else if (phase < 0.0f)
            phase = phase + 1.0f;
    }
}
