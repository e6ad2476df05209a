#pragma once

/** Random piecewise-linear modulation source: heads for a new random target once per modulation cycle.

    Draws from the C library's process-wide rand(), which is deliberately never seeded here.
*/
struct ChaosGenerator
{
    void prepare (float sampleRate) noexcept;

    /** Restarts the generator at the next processed sample. */
    void reset() noexcept;

    /** rate holds n per-sample modulation rates in Hz; out receives n values of about -1 to 1. */
    void process (const float* rate, float* out, int n) noexcept;

    float samplePeriod = 1.0f / 44100.0f;
    float phase = 0.0f;
    float rateScale = 1.0f;
    bool restartPending = false;
    float value = 0.0f;
    float slope = 0.0f;
};
