#pragma once

/** One-pole 4 Hz glide that turns a per-block parameter value into a per-sample ramp. */
struct ParameterSmoother
{
    void prepare (float sampleRate) noexcept;

    /** The next process call takes its target at once. */
    void reset() noexcept;

    /** Writes n smoothed values towards target. */
    void process (float target, float* out, int n) noexcept;

    float coefficient = 0.0f;
    float current = 0.0f;
    int state = -1; // -1 running; anything else snaps on the next process call
};
