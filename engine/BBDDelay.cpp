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

// Largest magnitude let into the line: +60 dBFS, a thousand times full scale, far above what any
// real source gives. Bounded so, every filter state and ring slot stays within some thousands and
// the limiter's detector, which squares the read-out, within about 1e8, many orders of magnitude
// inside the float range, so no finite input can overflow the line.
constexpr float kLargestInput = 1000.0f;

// The input as the line takes it: within the bound unchanged, beyond it held at the bound, and
// not-a-number or an infinity as silence.
float boundedInput (float x) noexcept
{
    if (std::abs (x) <= kLargestInput)
        return x;

    if (std::abs (x) <= std::numeric_limits<float>::max())
        return x < 0.0f ? -kLargestInput : kLargestInput;

    return 0.0f;
}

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

// Ring slots written from tick first on: each at its own fraction t = 1 - (phase - tick) / clock
// between the spline's middle points. Forced inline so that each caller below vectorises it at its
// own width; every lane does the same single-precision operations, so both give the same bits.
[[gnu::always_inline]] inline void writeTicks (float* destination, int count, int first, float phase, float clock, const CatmullRom& spline) noexcept
{
    for (int i = 0; i < count; ++i)
        destination[i] = spline.at (1.0f - (phase - static_cast<float> (first + i)) / clock);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define BRANNOX_WIDE_WRITES 1

// The same with 256-bit vectors: real divisions, and no contraction since the engine is built
// without it, so the results match the 128-bit path exactly.
[[gnu::target ("avx2"), gnu::noinline]] void writeTicksWide (float* destination, int count, int first, float phase, float clock, const CatmullRom& spline) noexcept
{
    writeTicks (destination, count, first, phase, clock, spline);
}

bool cpuHasWideVectors() noexcept
{
    __builtin_cpu_init(); // may run before the constructors that would otherwise do this
    return __builtin_cpu_supports ("avx2") != 0;
}

const bool wideWritesAvailable = cpuHasWideVectors();
#else
#define BRANNOX_WIDE_WRITES 0
const bool wideWritesAvailable = false;
#endif

// Read once per block; a plain flag since only tests change it, between blocks.
bool wideWritesEnabled = wideWritesAvailable;

// Below this many writes in a sample the call costs more than the wider vectors save.
constexpr int kShortestWideRun = 16;

// Soft-knee limiter: threshold -1 dB, 30 dB knee, unlimited ratio; gain 1 below -16 dB.
float limiterGain (float envelope) noexcept
{
    // Well below the knee (10^-1.6 is 0.025119) the logarithm can only land below -1.6, so the
    // gain is exactly 1 without taking it; this also covers silence, where it is minus infinity.
    if (! (envelope >= 0.0251f))
        return 1.0f;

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

bool BBDDelay::stateIsFinite() const noexcept
{
    // A non-finite value anywhere in the signal state reaches the feedback sample or the detector
    // within a delay time; a sum is non-finite as soon as one of its terms is.
    float sum = feedbackSample + levelDetector.envelope + highPassState + history[3] + clockPhase;

    for (const float state : lowPassState)
        sum += state;

    return std::isfinite (sum);
}

void BBDDelay::clearIfNotFinite() noexcept
{
    if (! stateIsFinite())
        reset();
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

/** A line's state held in locals for one block.

    Stores into the ring and the output could alias the line's members as far as the compiler
    knows, which would force every state value back through memory on each sample; a working copy
    avoids that. Two runners stepped in one loop let the processor overlap its two channels.
*/
class BBDDelay::Runner
{
public:
    explicit Runner (BBDDelay& lineToRun) noexcept
        : line (lineToRun)
        , slots (lineToRun.ring.get())
        , size (lineToRun.size)
        , h0 (lineToRun.history[0])
        , h1 (lineToRun.history[1])
        , h2 (lineToRun.history[2])
        , h3 (lineToRun.history[3])
        , highPass (lineToRun.highPassState)
        , feedback (lineToRun.feedbackSample)
        , phase (lineToRun.clockPhase)
        , write (lineToRun.writeIndex)
        , detector (lineToRun.levelDetector)
        , lastTime (lineToRun.cachedDelayTime)
        , clockRate (lineToRun.cachedClockRate)
        , lowPassCoefficient (lineToRun.cachedLowPassCoefficient)
        , lastHighPass (lineToRun.cachedHighPassFrequency)
        , highPassCoefficient (lineToRun.cachedHighPassCoefficient)
    {
        std::copy (std::begin (line.lowPassState), std::end (line.lowPassState), lowPass);
    }

    ~Runner()
    {
        std::copy (std::begin (lowPass), std::end (lowPass), line.lowPassState);
        line.history[0] = h0;
        line.history[1] = h1;
        line.history[2] = h2;
        line.history[3] = h3;
        line.highPassState = highPass;
        line.feedbackSample = feedback;
        line.clockPhase = phase;
        line.writeIndex = write;
        line.levelDetector = detector;
        line.cachedDelayTime = lastTime;
        line.cachedClockRate = clockRate;
        line.cachedLowPassCoefficient = lowPassCoefficient;
        line.cachedHighPassFrequency = lastHighPass;
        line.cachedHighPassCoefficient = highPassCoefficient;
    }

    Runner (const Runner&) = delete;
    Runner& operator= (const Runner&) = delete;

    // One sample: x input, t delay time, h high-pass Hz, g feedback; returns the output.
    float step (float x, float t, float h, float g, int stages, int interpolation) noexcept
    {
        const int r = advance (x, t, h, g, stages);

        float y;

        if (interpolation == 0)
            y = readLinear (r, phase);
        else if (interpolation == 1)
            y = readCatmullRom (r, phase);
        else
            y = readSinc (r, SincTaps (phase));

        return finish (y);
    }

    // Two lines' samples at once. Their sinc taps depend only on the read fraction, which is the
    // same for both whenever their clocks run in step, so they are then computed once.
    static void stepPair (Runner& left, Runner& right, const float* x, const float* t, float h, float g, int stages, int interpolation, float* out) noexcept
    {
        const int rl = left.advance (x[0], t[0], h, g, stages);
        const int rr = right.advance (x[1], t[1], h, g, stages);
        float yl, yr;

        if (interpolation == 0)
        {
            yl = left.readLinear (rl, left.phase);
            yr = right.readLinear (rr, right.phase);
        }
        else if (interpolation == 1)
        {
            yl = left.readCatmullRom (rl, left.phase);
            yr = right.readCatmullRom (rr, right.phase);
        }
        else if (left.phase == right.phase)
        {
            const SincTaps taps (left.phase);
            yl = left.readSinc (rl, taps);
            yr = right.readSinc (rr, taps);
        }
        else
        {
            yl = left.readSinc (rl, SincTaps (left.phase));
            yr = right.readSinc (rr, SincTaps (right.phase));
        }

        out[0] = left.finish (yl);
        out[1] = right.finish (yr);
    }

private:
    // Input filters and the clocked writes of one sample; returns the slot to read, with the
    // read fraction left in phase.
    int advance (float x, float t, float h, float g, int stages) noexcept
    {
        if (t != lastTime)
        {
            // Clock rate in ticks per sample.
            float clock = line.stagesPerFs / std::max (t, kShortestDelay);

            if (clock < kSlowestClock)
                clock = kSlowestClock;
            else if (clock > kFastestClock)
                clock = kFastestClock;

            // The anti-alias low-pass follows the clock.
            const float clockHz = clock * line.sampleRate;
            const float cutoff = clockHz > 40000.0f ? 20000.0f : 0.5f * clock * line.sampleRate;

            lastTime = t;
            clockRate = clock;
            lowPassCoefficient = 1.0f - std::exp (-cutoff * line.lowPassTwoPiOverFs);
        }

        if (h != lastHighPass)
        {
            lastHighPass = h;
            highPassCoefficient = 1.0f - std::exp (-h * line.highPassTwoPiOverFs);
        }

        float v = boundedInput (x) + feedback * g;

        for (int k = 0; k < stages; ++k)
        {
            lowPass[k] = lowPass[k] + lowPassCoefficient * (v - lowPass[k]);
            v = lowPass[k];
        }

        highPass = highPass + highPassCoefficient * (v - highPass);

        h0 = h1;
        h1 = h2;
        h2 = h3;
        h3 = v - highPass;

        // Clocked writes, each at its own fraction between h1 and h2.
        if (phase >= 1.0f)
        {
            const int writes = static_cast<int> (phase);
            const CatmullRom spline (h0, h1, h2, h3);

            // In runs up to the ring's end, each a plain loop the compiler vectorises.
            for (int k = 1; k <= writes;)
            {
                const int run = std::min (writes - k + 1, size - write);
                float* const destination = slots + write;

#if BRANNOX_WIDE_WRITES
                if (wide && run >= kShortestWideRun)
                    writeTicksWide (destination, run, k, phase, clockRate, spline);
                else
#endif
                    writeTicks (destination, run, k, phase, clockRate, spline);

                k += run;
                write += run;

                if (write == size)
                    write = 0;
            }

            phase = phase - static_cast<float> (writes);
        }

        // The read slot lies one stage count behind the write position.
        const int d = write + kSpareSlots - size;
        return d < 0 ? write + kSpareSlots : (d < size ? d : d - size);
    }

    // The limiter on the read-out y, then the clock moves on; returns the output.
    float finish (float y) noexcept
    {
        const float envelope = detector.processSample (y * y);
        const float out = y * limiterGain (envelope);
        feedback = out;

        phase = phase + clockRate;
        return out;
    }

    // The windowed-sinc weights of a read fraction, factor by factor as the sum takes them.
    struct SincTaps
    {
        explicit SincTaps (float f) noexcept
        {
            for (int l = -16; l <= 16; ++l)
            {
                const float x = f - static_cast<float> (l);
                const auto angle = static_cast<float> (kPi * static_cast<double> (x));
                const float window = std::cos (0.03125f * angle);
                windowSquared[l + 16] = window * window;
                sinc[l + 16] = x == 0.0f ? 1.0f : std::sin (angle) / angle;
            }
        }

        float windowSquared[33];
        float sinc[33];
    };
    int wrap (int index) const noexcept
    {
        return index < 0 ? index + size : (index >= size ? index - size : index);
    }

    float slot (int index) const noexcept
    {
        return slots[static_cast<size_t> (wrap (index))];
    }

    float readLinear (int r, float f) const noexcept
    {
        const float older = slot (r - 1);
        return older + (slots[static_cast<size_t> (r)] - older) * f;
    }

    float readCatmullRom (int r, float f) const noexcept
    {
        return CatmullRom (slot (r - 1), slots[static_cast<size_t> (r)], slot (r + 1), slot (r + 2)).at (f);
    }

    float readSinc (int r, const SincTaps& taps) const noexcept
    {
        float sum = 0.0f;

        // Away from the ring's ends the taps need no wrapping.
        if (r >= 16 && r + 16 < size)
        {
            const float* const centre = slots + r;

            for (int l = -16; l <= 16; ++l)
                sum += centre[l] * taps.windowSquared[l + 16] * taps.sinc[l + 16];
        }
        else
        {
            for (int l = -16; l <= 16; ++l)
                sum += slot (r + l) * taps.windowSquared[l + 16] * taps.sinc[l + 16];
        }

        return sum;
    }

    BBDDelay& line;
    float* const slots;
    const int size;
    float lowPass[kMaxLowPassStages];
    float h0, h1, h2, h3;
    float highPass;
    float feedback;
    float phase;
    int write;
    const bool wide = wideWritesEnabled;
    EnvelopeFollower detector;
    float lastTime, clockRate, lowPassCoefficient; // clock in ticks per sample
    float lastHighPass, highPassCoefficient;
};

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

    clearIfNotFinite();

    const int stages = std::clamp (lowPassStages, 1, kMaxLowPassStages);
    Runner runner (*this);

    for (int j = 0; j < numSamples; ++j)
        output[j] = runner.step (input[j], delayTimes[j], highPassFrequencies[j], feedbackAmounts[j], stages, interpolation);
}

void BBDDelay::processPair (BBDDelay& left,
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
    int numSamples) noexcept
{
    if (left.ring == nullptr || right.ring == nullptr || &left == &right)
    {
        left.processBlock (inputLeft, delayTimesLeft, lowPassStages, highPassFrequencies, feedbackAmounts, interpolation, outputLeft, numSamples);
        right.processBlock (inputRight, delayTimesRight, lowPassStages, highPassFrequencies, feedbackAmounts, interpolation, outputRight, numSamples);
        return;
    }

    if (numSamples <= 0)
        return;

    left.clearIfNotFinite();
    right.clearIfNotFinite();

    const int stages = std::clamp (lowPassStages, 1, kMaxLowPassStages);
    Runner l (left), r (right);

    for (int j = 0; j < numSamples; ++j)
    {
        const float x[] = { inputLeft[j], inputRight[j] };
        const float t[] = { delayTimesLeft[j], delayTimesRight[j] };
        float out[2];
        Runner::stepPair (l, r, x, t, highPassFrequencies[j], feedbackAmounts[j], stages, interpolation, out);
        outputLeft[j] = out[0];
        outputRight[j] = out[1];
    }
}

bool BBDDelay::hasWideWrites() noexcept
{
    return wideWritesAvailable;
}

void BBDDelay::setWideWrites (bool enabled) noexcept
{
    wideWritesEnabled = enabled && wideWritesAvailable;
}
