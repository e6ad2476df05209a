#pragma once

/** Cosine modulation oscillator with a two-stage 200 Hz output glide, an optional per-sample
    phase offset, and a phase reset derived from a host position in samples.
*/
struct ModulationLfo
{
    void prepare (float sampleRate) noexcept;

    /** Zeroes the phase; the output stages glide from where they were. */
    void reset() noexcept;

    /** rate holds n rates in Hz; phaseOffset holds n offsets in turns, or is null. */
    void process (const float* rate, const float* phaseOffset, float* out, int n) noexcept;

    /** Runs the left oscillator (no offset) and the right one side by side on the same rates:
        the same result as process on each, with the two overlapping on the CPU. */
    static void processPair (ModulationLfo& left,
        ModulationLfo& right,
        const float* rate,
        const float* rightOffset,
        float* leftOut,
        float* rightOut,
        int n) noexcept;

    float sampleRate = 44100.0f;
    float samplePeriod = 0.0f;
    float phase = 0.0f;
    double pendingResetPosition = -1.0; // negative: no reset requested
    float twoPiOverSampleRate = 0.0f;
    float stage1 = 0.0f;
    float stage2 = 0.0f;

private:
    void takePendingReset (float firstRate) noexcept;
};
