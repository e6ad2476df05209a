/*
 * Glides a parameter sample by sample from current, the last output carried between calls; prepare
 * must set the coefficient before the glide can move.
 */
#include "ParameterSmoother.h"

#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
}

void ParameterSmoother::prepare (float sampleRate) noexcept
{
    const float quarterRate = 0.25f * sampleRate;
    // A quarter of the rate as divisor gives 4 Hz: at 48000 Hz, 1 - exp (-2 pi / 12000) is about
    // 0.00052 per sample.
    coefficient = static_cast<float> (1.0 - std::exp (-kTwoPi / static_cast<double> (quarterRate)));
}

void ParameterSmoother::reset() noexcept
{
    state = 0;
}

void ParameterSmoother::process (float target, float* out, int n) noexcept
{
    if (state != -1)
    {
        current = target;
        state = -1;

        for (int i = 0; i < n; ++i)
            out[i] = target;

        return;
    }

    if (current == target)
    {
        for (int i = 0; i < n; ++i)
            out[i] = target;

        return;
    }

    const float c = coefficient;
    float value = current;

    for (int i = 0; i < n; ++i)
    {
        value = (target - value) * c + value;
        out[i] = value;
    }

    current = value;
}
