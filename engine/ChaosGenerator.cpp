/*
 * Ramps in a straight line towards a random target between -1 and 1, drawing the next one when the
 * phase wraps. Both prepare and reset leave the restart to process, which has the rate the first
 * slope needs.
 */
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
    // Locals for the block: stores to out can't then force the state back through memory.
    float p = phase, v = value, step = slope;

    for (int i = 0; i < n; ++i)
    {
        const float r = rate[i] * rateScale;

        if (restartPending)
        {
            p = 0.0f;
            v = randomUnipolar();
            // The distance to the target spread over one cycle: at 44100 Hz and an r of 1, each
            // sample adds 1/44100 of it.
            step = (randomBipolar() - v) * (samplePeriod * r);
            restartPending = false;
        }

        p = samplePeriod * r + p;
        v = v + step;
        out[i] = v;

        if (p >= 1.0f)
        {
            // Keeping the excess over 1 stops rounding to whole samples from lengthening the
            // cycles.
            p = p - 1.0f;
            step = (randomBipolar() - v) * (samplePeriod * r);
        }
    }

    phase = p;
    value = v;
    slope = step;
}
