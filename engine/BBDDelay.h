#pragma once

#include "EnvelopeFollower.h"

#include <memory>

/** One bucket-brigade delay line.

    A fixed number of buckets is clocked along at a rate that follows the requested delay time, so
    the clock sets both the delay and the band limit. Inside, in signal order: an anti-alias low-pass
    cascade whose cutoff follows the clock, a one-pole high-pass, a clocked Catmull-Rom writer into
    the ring, an interpolating reader back at the host rate, and a soft-knee limiter whose output is
    both the line's output and its feedback.
*/
class BBDDelay
{
public:
    BBDDelay() = default;

    /** Allocates the ring for the stage count (fewer than 32 stages clock as 32) and clears the line. */
    void prepare (int stages, float sampleRate) noexcept;

    /** Returns the signal state to silence; keeps the preparation. */
    void reset() noexcept;

    /** Runs numSamples samples. interpolation: 0 linear, 1 Catmull-Rom, anything else windowed sinc.
        Does nothing on a line that has no ring. Input beyond +60 dBFS is held there and non-finite
        input counts as silence; a line whose state has become non-finite all the same starts the
        block from silence.
    */
    void processBlock (const float* input,
        const float* delayTimes,
        int lowPassStages,
        const float* highPassFrequencies,
        const float* feedbackAmounts,
        int interpolation,
        float* output,
        int numSamples) noexcept;

    /** Runs two lines over the same block, sample by sample side by side; gives exactly what
        processBlock on each would give, in less time, since the two lines overlap on the CPU.
    */
    static void processPair (BBDDelay& left,
        BBDDelay& right,
        const float* inputLeft,
        const float* inputRight,
        const float* delayTimesLeft,
        const float* delayTimesRight,
        int lowPassStages,
        const float* highPassFrequencies,
        const float* feedbackAmounts,
        int interpolation,
        float* outputLeft,
        float* outputRight,
        int numSamples) noexcept;

    /** Whether this CPU lets the clocked writes use 256-bit vectors; they do so by default there.
        Both widths give the same bits; setWideWrites (false) keeps them at 128 bits, so that tests
        can check exactly that. Call only while no line is processing.
    */
    static bool hasWideWrites() noexcept;
    static void setWideWrites (bool enabled) noexcept;

    bool hasRing() const noexcept { return ring != nullptr; }
    bool stateIsFinite() const noexcept;
    int getSize() const noexcept { return size; }
    int getWriteIndex() const noexcept { return writeIndex; }

    static constexpr int kSpareSlots = 32;
    static constexpr int kMaxLowPassStages = 16;

private:
    class Runner;

    void clearIfNotFinite() noexcept;

    std::unique_ptr<float[]> ring;
    int size = 4096;
    int writeIndex = 0;
    float clockPhase = 0.0f;
    float sampleRate = 0.0f;
    float stagesPerFs = 0.0f;
    float history[4] {};
    float feedbackSample = 0.0f;
    float lowPassTwoPiOverFs = 0.0f;
    float lowPassState[kMaxLowPassStages] {};
    float highPassState = 0.0f;
    float highPassTwoPiOverFs = 0.0f;
    EnvelopeFollower levelDetector;

    // Coefficients of the last sample, reused while its delay time and high-pass frequency repeat.
    float cachedDelayTime = 0.0f;
    float cachedClockRate = 0.0f;
    float cachedLowPassCoefficient = 0.0f;
    float cachedHighPassFrequency = 0.0f;
    float cachedHighPassCoefficient = 0.0f;
};
