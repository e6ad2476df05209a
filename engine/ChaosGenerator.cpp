#include "ChaosGenerator.h"

#include <cstdlib>

namespace
{
float randomUnipolar() noexcept
{
    return static_cast<float> (std::rand()) / static_cast<float> (RAND_MAX);
}

float randomBipolar() noexcept
{
    return 2.0f * static_cast<float> (std::rand()) / static_cast<float> (RAND_MAX) - 1.0f;
}
} // namespace

void ChaosGenerator::prepare (float sampleRate) noexcept
{
    samplePeriod = 1.0f / sampleRate;
    restartPending = true;
}

void ChaosGenerator::reset() noexcept
{
    restartPending = true;
}

void ChaosGenerator::process (const float* rate, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float r = rate[i] * rateScale;

        if (restartPending)
        {
            phase = 0.0f;
            value = randomUnipolar();
            slope = (randomBipolar() - value) * (samplePeriod * r);
            restartPending = false;
        }

        phase = samplePeriod * r + phase;
        value = value + slope;
        out[i] = value;

        if (phase >= 1.0f)
        {
            phase = phase - 1.0f;
            slope = (randomBipolar() - value) * (samplePeriod * r);
        }
    }
}
