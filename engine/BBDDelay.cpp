#include "BBDDelay.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

constexpr float kShortestDelay = 0.00005f;
constexpr float kSlowestClock = 0.001f;  // ticks per sample
constexpr float kFastestClock = 1000.0f; // ticks per sample
constexpr float kLimiterAttack = 0.005f;
constexpr float kLimiterRelease = 0.25f;

struct CatmullRom
{
    CatmullRom (float p0, float p1, float p2, float p3) noexcept
        : start (p1)
        , c1 (0.5f * (p2 - p0))
        , c2 (p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3)
        , c3 (1.5f * (p1 - p2) + 0.5f * (p3 - p0))
    {
    }

    float at (float t) const noexcept { return start + t * (c1 + t * (c2 + t * c3)); }

    float start, c1, c2, c3;
};

// Soft-knee limiter: threshold -1 dB, 30 dB knee, unlimited ratio; gain 1 below -16 dB.
float limiterGain (float envelope) noexcept
{
    if (!(envelope > 0.0f))
        return 1.0f; // log10 (0) is minus infinity: far below the knee

    const float level = std::log10 (envelope);
    const float levelDb = 10.0f * level;
    float gainDb;

    if (level >= 1.4f)
        gainDb = -1.0f - levelDb;
    else if (level > -1.6f)
        gainDb = (16.0f + levelDb) * (1.0f / 60.0f) * (-16.0f - levelDb);
    else
        return 1.0f;

    const float exponent = static_cast<float> (static_cast<double> (gainDb) * 0.05);
    return std::exp (exponent * 2.3025851f);
}
} // namespace

void BBDDelay::prepare (int stages, float newSampleRate) noexcept
{
    size = stages + kSpareSlots;

    if (size <= 63)
        size = 64;

    sampleRate = newSampleRate;
    stagesPerFs = static_cast<float> (size - kSpareSlots) * (1.0f / newSampleRate);

    ring.reset();
    ring.reset (new (std::nothrow) float[static_cast<size_t> (size)]);

    reset();

    const auto twoPiOverFs = static_cast<float> (kTwoPi / static_cast<double> (newSampleRate));
    highPassTwoPiOverFs = twoPiOverFs;
    lowPassTwoPiOverFs = twoPiOverFs;

    levelDetector.prepare (newSampleRate);
    // The detector's times never change, so its coefficients are set once here.
    levelDetector.setAttackTime (kLimiterAttack);
    levelDetector.setReleaseTime (kLimiterRelease);

    // Not-a-number never compares equal, so the first sample derives its coefficients afresh.
    cachedDelayTime = std::numeric_limits<float>::quiet_NaN();
    cachedHighPassFrequency = std::numeric_limits<float>::quiet_NaN();
}

void BBDDelay::reset() noexcept
{
    writeIndex = 0;
    clockPhase = 0.0f;
    std::fill (std::begin (history), std::end (history), 0.0f);
    feedbackSample = 0.0f;

    if (ring != nullptr)
        std::fill (ring.get(), ring.get() + size, 0.0f);

    std::fill (std::begin (lowPassState), std::end (lowPassState), 0.0f);
    highPassState = 0.0f;
    levelDetector.reset();
}

float BBDDelay::readLinear (int r, float f) const noexcept
{
    const float older = ring[static_cast<size_t> (wrap (r - 1))];
    return older + (ring[static_cast<size_t> (r)] - older) * f;
}

float BBDDelay::readCatmullRom (int r, float f) const noexcept
{
    const CatmullRom spline (ring[static_cast<size_t> (wrap (r - 1))],
        ring[static_cast<size_t> (r)],
        ring[static_cast<size_t> (wrap (r + 1))],
        ring[static_cast<size_t> (wrap (r + 2))]);
    return spline.at (f);
}

float BBDDelay::readSinc (int r, float f) const noexcept
{
    float sum = 0.0f;

    for (int l = -16; l <= 16; ++l)
    {
        const float x = f - static_cast<float> (l);
        const auto angle = static_cast<float> (kPi * static_cast<double> (x));
        const float window = std::cos (0.03125f * angle);
        const float sinc = x == 0.0f ? 1.0f : std::sin (angle) / angle;
        sum += ring[static_cast<size_t> (wrap (r + l))] * (window * window) * sinc;
    }

    return sum;
}

void BBDDelay::processBlock (const float* input,
    const float* delayTimes,
    int lowPassStages,
    const float* highPassFrequencies,
    const float* feedbackAmounts,
    int interpolation,
    float* output,
    int numSamples) noexcept
{
    if (ring == nullptr || numSamples <= 0)
        return;

    const int stages = std::clamp (lowPassStages, 1, kMaxLowPassStages);
    float* const slots = ring.get();

    for (int j = 0; j < numSamples; ++j)
    {
        if (delayTimes[j] != cachedDelayTime)
        {
            // Clock rate in ticks per sample.
            float clock = stagesPerFs / std::max (delayTimes[j], kShortestDelay);

            if (clock < kSlowestClock)
                clock = kSlowestClock;
            else if (clock > kFastestClock)
                clock = kFastestClock;

            // The anti-alias low-pass follows the clock.
            const float clockHz = clock * sampleRate;
            const float cutoff = clockHz > 40000.0f ? 20000.0f : 0.5f * clock * sampleRate;

            cachedDelayTime = delayTimes[j];
            cachedClockRate = clock;
            cachedLowPassCoefficient = 1.0f - std::exp (-cutoff * lowPassTwoPiOverFs);
        }

        if (highPassFrequencies[j] != cachedHighPassFrequency)
        {
            cachedHighPassFrequency = highPassFrequencies[j];
            cachedHighPassCoefficient = 1.0f - std::exp (-highPassFrequencies[j] * highPassTwoPiOverFs);
        }

        const float o = cachedClockRate;
        const float a = cachedLowPassCoefficient;
        const float b = cachedHighPassCoefficient;

        float v = input[j] + feedbackSample * feedbackAmounts[j];

        for (int k = 0; k < stages; ++k)
        {
            lowPassState[k] = lowPassState[k] + a * (v - lowPassState[k]);
            v = lowPassState[k];
        }

        highPassState = highPassState + b * (v - highPassState);

        history[0] = history[1];
        history[1] = history[2];
        history[2] = history[3];
        history[3] = v - highPassState;

        // Clocked writes, each at its own fraction between history[1] and history[2].
        if (clockPhase >= 1.0f)
        {
            const int writes = static_cast<int> (clockPhase);
            const CatmullRom spline (history[0], history[1], history[2], history[3]);

            for (int k = 1; k <= writes; ++k)
            {
                const float t = 1.0f - (clockPhase - static_cast<float> (k)) / o;
                slots[writeIndex] = spline.at (t);

                if (++writeIndex == size)
                    writeIndex = 0;
            }

            clockPhase = clockPhase - static_cast<float> (writes);
        }

        // The read slot lies one stage count behind the write position.
        const int d = writeIndex + kSpareSlots - size;
        const int r = d < 0 ? writeIndex + kSpareSlots : (d < size ? d : d - size);
        const float f = clockPhase;

        float y;

        if (interpolation == 0)
            y = readLinear (r, f);
        else if (interpolation == 1)
            y = readCatmullRom (r, f);
        else
            y = readSinc (r, f);

        const float envelope = levelDetector.processSample (y * y);
        const float out = y * limiterGain (envelope);
        output[j] = out;
        feedbackSample = out;

        clockPhase = clockPhase + o;
    }
}
