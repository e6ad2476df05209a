/*
 * Converts between normalised positions and values with stateless pairs of functions. Each map
 * clamps its shaped position to at most 1 and scales it into the range; each unmap takes the
 * linear fraction from one shared helper and applies the inverse root. The bipolar pairs bend
 * around the middle of the range instead of its start.
 */
#include "RangeCurves.h"

#include <algorithm>
#include <cmath>

namespace kelmarund
{
namespace
{
    float linearPosition (float start, float end, float value)
    {
        if (value < start)
            return 0.0f;

        // The span is the divisor, so end must lie above start.
        return (std::min (value, end) - start) / (end - start);
    }
} // namespace

float kelmarundLinearMapFunction (float start, float end, float position)
{
    const float t = std::max (std::min (position, 1.0f), 0.0f);
    return start + t * (end - start);
}

float kelmarundLinearUnMapFunction (float start, float end, float value)
{
    return linearPosition (start, end, value);
}

float kelmarundQuadraticMapFunction (float start, float end, float position)
{
    // A square is never negative, so only the upper limit needs clamping.
    const float t = std::min (position * position, 1.0f);
    return start + t * (end - start);
}

float kelmarundQuadraticUnMapFunction (float start, float end, float value)
{
    return std::sqrt (linearPosition (start, end, value));
}

float kelmarundCubicMapFunction (float start, float end, float position)
{
    // A cube keeps its sign, so positions below 0 need the lower clamp too.
    const float t = std::max (std::min (position * (position * position), 1.0f), 0.0f);
    return start + t * (end - start);
}

float kelmarundCubicUnMapFunction (float start, float end, float value)
{
    return std::cbrt (linearPosition (start, end, value));
}

float kelmarundBipolarQuadraticMapFunction (float start, float end, float position)
{
    const float f = 2.0f * position - 1.0f;
    const float sign = position < 0.5f ? -1.0f : 1.0f;
    const float t = std::min (f * f, 1.0f);
    // For -10 to 10, position 0.25 gives f = -0.5 and t = 0.25, hence -10 + 0.75 * 10 = -2.5.
    return start + (1.0f + sign * t) * ((end - start) * 0.5f);
}

float kelmarundBipolarQuadraticUnMapFunction (float start, float end, float value)
{
    const float a = linearPosition (start, end, value);
    const float sign = a < 0.5f ? -1.0f : 1.0f;
    // The root needs the magnitude; sign then restores the half, so -2.5 in -10 to 10 returns to
    // 0.25.
    return 0.5f * (1.0f + sign * std::sqrt (std::abs (2.0f * a - 1.0f)));
}

float kelmarundBipolarCubicMapFunction (float start, float end, float position)
{
    const float f = 2.0f * position - 1.0f;
    const float sign = position < 0.5f ? -1.0f : 1.0f;
    const float t = std::min (std::abs (f) * (f * f), 1.0f);
    return start + (1.0f + sign * t) * ((end - start) * 0.5f);
}

float kelmarundBipolarCubicUnMapFunction (float start, float end, float value)
{
    const float a = linearPosition (start, end, value);
    const float sign = a < 0.5f ? -1.0f : 1.0f;
    return 0.5f * (1.0f + sign * std::cbrt (std::abs (2.0f * a - 1.0f)));
}
} // namespace kelmarund
