// The processor's audio side: engine preparation, reset and the per-block signal path.

#include "PluginProcessor.h"

#include "ParameterIds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

using namespace kelmarund;

namespace
{
// Roles of the per-block work buffers.
enum BlockBuffer : size_t
{
    kDryLeft,
    kDryRight,
    kWetLeft,
    kWetRight,
    kOutputLeft,
    kOutputRight,
    kChaosValues,
    kModulationLeft,
    kModulationRight,
    kDelayTimeLeft,
    kDelayTimeRight,
    kSmoothedTime,
    kSmoothedHighPass,
    kSmoothedFeedback,
    kSmoothedDepth,
    // Filled by a smoother like its neighbours, then rewritten in place by processSlice when chaos
    // bends a free-running rate.
    kModulationRate,
    kSmoothedChaos,
    kSmoothedStereo,
    kSmoothedOutput,
    kSmoothedMix,
    // The two display roles must stay last: prepareToPlay allocates every role below this one in a
    // loop and these two by name.
    kDisplayEnvelopeLeft,
    kDisplayEnvelopeRight,
    // Not a buffer but the number of roles; releaseEngineBuffers checks it against
    // kNumBlockBuffers at compile time.
    kBlockBufferRoles
};

// Parameters in their index order towards hosts.
enum ParameterIndex : size_t
{
    // These values index ParameterSnapshot::raw, so their order must be that of the ids array in
    // cacheParameterValues.
    kTime,
    kTimeNumerator,
    kTimeDenominator,
    kTimeSync,
    kBuffer,
    kLowPass,
    kHighPass,
    kQuality,
    kFeedback,
    kModDepth,
    kModSync,
    kModFrequency,
    kModRateNumerator,
    kModRateDenominator,
    kModChaos,
    kModStereo,
    kOutput,
    kMix
};

constexpr double kNoTempo = 120.0;
// Tempos outside this range would overflow the modulation arithmetic; no host goes near either end.
constexpr double kSlowestTempo = 0.01;
constexpr double kFastestTempo = 10000.0;

// Sample rates the engine can derive its coefficients from (in single precision, without
// overflowing the display interval); far beyond what any audio interface runs at.
constexpr double kLowestSampleRate = 1.0;
constexpr double kHighestSampleRate = 1.0e7;

// Used when a host announces no largest block size; longer blocks are processed in slices anyway.
constexpr int kFallbackBlockSize = 512;

// Spacing of the history entries: at 48 kHz one entry is taken every 1920 samples, so 64 points
// span about 2.56 seconds.
constexpr double kDisplaySeconds = 0.04;
constexpr int kClearedHistoryEntries = 128;
constexpr float kDisplayAttack = 0.005f;
constexpr float kDisplayRelease = 0.05f;
// Largest swing of the delay time at full depth, for a modulation value of 1 either way.
constexpr float kModulationSeconds = 0.025f;
// Floor of the delay time in seconds, 4.8 samples at 48 kHz; modulation could otherwise push a
// short delay below zero.
constexpr float kShortestDelay = 0.0001f;

// A host sample as the engine takes it: not-a-number and infinities count as silence, so they
// reach neither the dry path nor the lines.
void copyFinite (const float* source, float* destination, size_t count) noexcept
{
    for (size_t i = 0; i < count; ++i)
    {
        const float x = source[i];
        // One comparison handles both cases: infinity exceeds the largest float, and any
        // comparison with not-a-number is false.
        destination[i] = std::abs (x) <= std::numeric_limits<float>::max() ? x : 0.0f;
    }
}

// Length in seconds of a fraction n/d of a whole note.
float noteLength (float numerator, float denominator, float bpm) noexcept
{
    // Both parts are cut to whole numbers before the division, so a value of 3.7 counts as 3.
    const float fraction = static_cast<float> (static_cast<int> (numerator)) / static_cast<float> (static_cast<int> (denominator));
    // A whole note is four beats of 60 / bpm seconds, hence 240 / bpm. At 120 bpm it lasts 2
    // seconds, and 1/4 of it 0.5 seconds.
    return fraction * (240.0f / bpm);
}
} // namespace

// What the engine knows of the transport for one slice. The defaults describe a stopped host
// without tempo, and the has flags tell a reported zero from a value the host did not give.
struct KelmarundTemplateAudioProcessor::HostPosition
{
    double ppq = 0.0;
    double bpm = kNoTempo;
    double timeInSamples = 0.0;
    bool isPlaying = false;
    bool hasPpq = false;
    bool hasTime = false;

    // The position a block starting offset samples later would report.
    HostPosition advancedBy (int offset, double sampleRate) const noexcept
    {
        auto later = *this;

        // Values the host did not report stay at zero instead of starting to run from slice to
        // slice.
        if (hasTime)
            later.timeInSamples = timeInSamples + offset;

        // Samples to quarter notes: at 120 bpm and 48 kHz, an offset of 512 advances ppq by 512 *
        // 120 / (60 * 48000), about 0.0213.
        if (hasPpq)
            later.ppq = ppq + static_cast<double> (offset) * bpm / (60.0 * sampleRate);

        return later;
    }
};

// Parameter values in their own units (milliseconds, percent, choice index), read once per host
// block so that all its slices work with the same settings.
struct KelmarundTemplateAudioProcessor::ParameterSnapshot
{
    std::array<float, kNumParameters> raw {};

    bool timeSync() const noexcept { return raw[kTimeSync] != 0.0f; }
    bool modSync() const noexcept { return raw[kModSync] != 0.0f; }
    // Clamped because the result indexes the line arrays: 0 picks the 128-stage line, 5 the
    // 4096-stage one.
    int bufferIndex() const noexcept { return std::clamp (static_cast<int> (raw[kBuffer]), 0, kNumLinesPerChannel - 1); }
    // The choice index counts from zero and the order from one, so index 0 gives order 1 and index
    // 7 gives order 8.
    int lowPassOrder() const noexcept { return std::clamp (static_cast<int> (raw[kLowPass] + 1.0f), 1, 8); }
    int interpolation() const noexcept { return static_cast<int> (raw[kQuality]); }
};

//==============================================================================
void KelmarundTemplateAudioProcessor::cacheParameterValues()
{
    const juce::String* ids[] = { &kParameter_Time,
        &kParameter_TimeN,
        &kParameter_TimeD,
        &kParameter_TimeSync,
        &kParameter_Buffer,
        &kParameter_LowPass,
        &kParameter_HighPass,
        &kParameter_Quality,
        &kParameter_Feedback,
        &kParameter_ModDepth,
        &kParameter_ModSync,
        &kParameter_ModFrequency,
        &kParameter_ModRateN,
        &kParameter_ModRateD,
        &kParameter_ModChaos,
        &kParameter_ModStereo,
        &kParameter_Output,
        &kParameter_Mix };
    // Checks the number of entries only; two swapped ids would still compile and feed each other's
    // controls.
    static_assert (std::size (ids) == kNumParameters);

    for (size_t i = 0; i < kNumParameters; ++i)
    {
        // The pointer refers to a value held by the parameter tree, which is a member of the same
        // object; later loads therefore see every change without another lookup.
        rawParameterValues[i] = parameters.getRawParameterValue (*ids[i]);
        jassert (rawParameterValues[i] != nullptr);

        const auto* parameter = parameters.getParameter (*ids[i]);
        // getDefaultValue answers a position from 0 to 1, while the raw values are in real units,
        // so the default is converted before it can stand in for one.
        defaultParameterValues[i] = parameter->convertFrom0to1 (parameter->getDefaultValue());
    }
}

void KelmarundTemplateAudioProcessor::releaseEngineBuffers() noexcept
{
    static_assert (kBlockBufferRoles == kNumBlockBuffers, "one block buffer per role");

    for (auto& buffer : blockBuffers)
        buffer.reset();

    // Cleared together with the buffers, because processSlice uses their pointers without checking
    // them.
    enginePrepared = false;
}

// Builds everything that depends on the sample rate or block size. Memory is allocated here and
// not in processBlock, and any failed allocation leaves the engine unprepared instead of throwing
// from the buffer setup.
void KelmarundTemplateAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Without a usable sample rate nothing can be derived: the engine stays unprepared and blocks
    // come out silent until a valid preparation.
    if (! (sampleRate >= kLowestSampleRate && sampleRate <= kHighestSampleRate))
    {
        // The negated range test also brings a not-a-number rate here, as both of its comparisons
        // are then false.
        releaseEngineBuffers();
        return;
    }

    const int blockSize = maximumExpectedSamplesPerBlock > 0 ? maximumExpectedSamplesPerBlock : kFallbackBlockSize;
    const auto fs = static_cast<float> (sampleRate);
    bool allocated = true;

    auto allocate = [&] (size_t index)
    {
        // The old buffer goes first, so that old and new memory are not held at the same time. The
        // new samples are uninitialised: each role must be written before it is read.
        blockBuffers[index].reset();
        blockBuffers[index].reset (new (std::nothrow) float[static_cast<size_t> (blockSize)]);
        allocated = allocated && blockBuffers[index] != nullptr;
    };

    for (size_t i = 0; i < kDisplayEnvelopeLeft; ++i)
        allocate (i);

    for (auto* envelope : { &envelopeLeft, &envelopeRight })
    {
        envelope->prepare (fs);
        envelope->setAttackTime (kDisplayAttack);
        envelope->setReleaseTime (kDisplayRelease);
        envelope->reset();
    }

    allocate (kDisplayEnvelopeLeft);
    allocate (kDisplayEnvelopeRight);

    // The cast drops the fraction. At very low rates the interval becomes 0, and updateHistory
    // then records every sample.
    displayInterval = static_cast<juce::int64> (sampleRate * kDisplaySeconds);

    for (size_t j = 0; j < kNumLinesPerChannel; ++j)
    {
        // Doubles from line to line: 128, 256, 512, 1024, 2048, 4096.
        const int stages = 128 << j;
        bbdLinesLeft[j].prepare (stages, fs);
        bbdLinesRight[j].prepare (stages, fs);
        // A line without its ring counts like a missing work buffer: the whole engine stays off.
        allocated = allocated && bbdLinesLeft[j].hasRing() && bbdLinesRight[j].hasRing();
    }

    chaosGenerator.prepare (fs);
    lfoLeft.prepare (fs);
    lfoRight.prepare (fs);

    for (auto& smoother : parameterSmoothers)
        smoother.prepare (fs);

    preparedSampleRate = sampleRate;
    preparedBlockSize = blockSize;
    // Set last and only when every buffer and ring exists; otherwise processBlock keeps clearing
    // its output until a later preparation succeeds.
    enginePrepared = allocated;
}

// Clears signal state without allocating or changing the prepared sizes. The transport comparison
// values, lastBufferIndex and displayCounter are left as they are.
void KelmarundTemplateAudioProcessor::reset()
{
    for (auto& smoother : parameterSmoothers)
        smoother.reset();

    for (size_t j = 0; j < kNumLinesPerChannel; ++j)
    {
        bbdLinesLeft[j].reset();
        bbdLinesRight[j].reset();
    }

    chaosGenerator.reset();
    lfoLeft.reset();
    lfoRight.reset();
    envelopeLeft.reset();
    envelopeRight.reset();

    for (size_t i = 0; i < kClearedHistoryEntries; ++i)
    {
        waveformLeft[i].store (0.0f);
        waveformRight[i].store (0.0f);
    }
}

//==============================================================================
KelmarundTemplateAudioProcessor::HostPosition KelmarundTemplateAudioProcessor::readHostPosition() const noexcept
{
    // Starts from the defaults, so each early return below means a stopped transport at 120 bpm.
    HostPosition position;
    auto* playHead = getPlayHead();

    if (playHead == nullptr)
        return position;

    const auto info = playHead->getPosition();

    if (! info.hasValue())
        return position;

    // A non-finite position is treated as not reported: ppq stays 0 and advancedBy does not move
    // it.
    if (const auto ppq = info->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
    {
        position.ppq = *ppq;
        position.hasPpq = true;
    }

    // Zero, negative or non-finite tempos would hang the phase reset or leave the oscillators
    // not-a-number for good, so they count as no tempo.
    if (const auto bpm = info->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
        position.bpm = std::clamp (*bpm, kSlowestTempo, kFastestTempo);

    if (const auto time = info->getTimeInSamples(); time.hasValue())
    {
        position.timeInSamples = static_cast<double> (*time);
        position.hasTime = true;
    }

    position.isPlaying = info->getIsPlaying();
    return position;
}

KelmarundTemplateAudioProcessor::ParameterSnapshot KelmarundTemplateAudioProcessor::readParameters() const noexcept
{
    ParameterSnapshot snapshot;

    // The framework's ranges keep a not-a-number, and a smoother that takes one never leaves it:
    // whatever path let it through, the block uses the default instead.
    for (size_t i = 0; i < kNumParameters; ++i)
    {
        // Each atomic is loaded once, so the value tested is also the value used, even if another
        // thread changes the parameter in between.
        const float value = rawParameterValues[i]->load();
        snapshot.raw[i] = std::isfinite (value) ? value : defaultParameterValues[i];
    }

    return snapshot;
}

void KelmarundTemplateAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Flush-to-zero and denormals-are-zero for the whole call; the previous mode comes back on exit.
    juce::ScopedNoDenormals noDenormals;

    const int ins = getTotalNumInputChannels();
    const int outs = getTotalNumOutputChannels();
    const int total = buffer.getNumSamples();

    // Output channels without an input may hold old data. With no inputs at all this also makes
    // channel 0 silent, which processSlice then reads as its dry signal.
    for (int channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, total);

    // processSlice relies on these conditions and does not test them again: allocated buffers, at
    // least one output, and a channel to write for each.
    if (! enginePrepared || outs < 1 || buffer.getNumChannels() < outs)
    {
        buffer.clear();
        return;
    }

    const auto position = readHostPosition();
    const auto snapshot = readParameters();

    // A block longer than the prepared size runs as consecutive prepared-size blocks, each seeing
    // the host position a block starting there would have reported.
    int start = 0;

    do
    {
        // With a prepared size of 512, a block of 1200 samples runs as slices of 512, 512 and 176.
        // An empty block still makes one pass with count 0, which updates the tempo, the sync
        // state and the buffer choice.
        const int count = std::min (total - start, preparedBlockSize);
        processSlice (buffer, start, count, position.advancedBy (start, preparedSampleRate), snapshot);
        start += count;
    } while (start < total);
}

// Runs one slice through the engine. The order matters: dry copies are taken before the output
// overwrites the host buffer, smoothed controls come before the modulation that reads them, and
// the delay times must be complete before the lines run.
void KelmarundTemplateAudioProcessor::processSlice (juce::AudioBuffer<float>& buffer,
    int start,
    int n,
    const HostPosition& position,
    const ParameterSnapshot& snapshot) noexcept
{
    const int ins = getTotalNumInputChannels();
    const bool stereoOut = getTotalNumOutputChannels() > 1;
    const auto count = static_cast<size_t> (n);
    auto buf = [this] (size_t index)
    { return blockBuffers[index].get(); };

    // Dry copies; a mono input feeds both lines.
    if (n > 0)
    {
        copyFinite (buffer.getReadPointer (0, start), buf (kDryLeft), count);

        if (ins > 1)
            copyFinite (buffer.getReadPointer (1, start), buf (kDryRight), count);
        else if (stereoOut)
            std::copy_n (buf (kDryLeft), count, buf (kDryRight));
    }

    const auto bpm = static_cast<float> (position.bpm);
    currentBpm.store (bpm);

    const auto& raw = snapshot.raw;
    // Both branches give seconds: the synced one from the note fraction and tempo, the free one
    // from milliseconds.
    const float delayTarget = snapshot.timeSync() ? noteLength (raw[kTimeNumerator], raw[kTimeDenominator], bpm)
                                                  : raw[kTime] * 0.001f;
    // One modulation cycle per note length, so the rate is its reciprocal: 1/4 at 120 bpm lasts
    // 0.5 seconds and gives 2 Hz.
    const float rateTarget = snapshot.modSync() ? 1.0f / noteLength (raw[kModRateNumerator], raw[kModRateDenominator], bpm)
                                                : raw[kModFrequency];

    // Entry i always feeds parameterSmoothers[i], which carries its state from slice to slice.
    // Percentages become factors (50 to 0.5) and degrees become parts of a turn (90 to 0.25).
    const std::pair<float, size_t> smoothing[] = {
        { delayTarget, kSmoothedTime },
        { raw[kHighPass], kSmoothedHighPass },
        { raw[kFeedback] * 0.01f, kSmoothedFeedback },
        { raw[kModDepth] * 0.01f, kSmoothedDepth },
        { rateTarget, kModulationRate },
        { raw[kModChaos] * 0.01f, kSmoothedChaos },
        { raw[kModStereo] * (1.0f / 360.0f), kSmoothedStereo },
        { raw[kOutput] * 0.01f, kSmoothedOutput },
        { raw[kMix] * 0.01f, kSmoothedMix },
    };

    for (size_t i = 0; i < kNumSmoothers; ++i)
        parameterSmoothers[i].process (smoothing[i].first, buf (smoothing[i].second), n);

    // Must come before the oscillators run, since it leaves them the position to restart from. It
    // takes the unsmoothed target, so a gliding rate does not look like a new ratio in every
    // slice.
    syncModulationToHost (position, snapshot, rateTarget, n);

    if (n >= 1)
    {
        float* const chaos = buf (kChaosValues);
        float* const rate = buf (kModulationRate);
        const float* const chaosAmount = buf (kSmoothedChaos);

        // Runs before the loop below alters rate, so the chaos follows the smoothed rate and not
        // its own effect on it.
        chaosGenerator.process (rate, chaos, n);

        // A synced rate is left exact, because bending it would pull the oscillators away from the
        // host's beat.
        if (! snapshot.modSync())
            for (size_t i = 0; i < count; ++i)
                rate[i] = rate[i] + rate[i] * chaosAmount[i] * (chaos[i] * 0.65f);

        if (stereoOut)
            ModulationLfo::processPair (lfoLeft, lfoRight, rate, buf (kSmoothedStereo), buf (kModulationLeft), buf (kModulationRight), n);
        else
            lfoLeft.process (rate, nullptr, buf (kModulationLeft), n);

        const float* const depth = buf (kSmoothedDepth);
        const float* const time = buf (kSmoothedTime);

        // With a mono output only the left buffers are computed; the right ones hold nothing valid
        // for this slice.
        for (size_t side = 0; side < (stereoOut ? 2u : 1u); ++side)
        {
            float* const modulation = buf (side == 0 ? kModulationLeft : kModulationRight);
            float* const delay = buf (side == 0 ? kDelayTimeLeft : kDelayTimeRight);

            // Chaos can only shrink the swing while its value lies between -1 and 1: at full
            // amount, -1 leaves the factor at 1, 0 halves the modulation and 1 removes it.
            for (size_t i = 0; i < count; ++i)
                modulation[i] = modulation[i] * (1.0f - (chaos[i] + 1.0f) * (chaosAmount[i] * 0.5f));

            // Written so that a not-a-number delay time also lands on the floor.
            for (size_t i = 0; i < count; ++i)
            {
                // Example: modulation 1, depth 1 and a time of 0.1 give 0.025 + 0.1 = 0.125
                // seconds; modulation -1 gives 0.075.
                const float t = modulation[i] * kModulationSeconds * depth[i] + time[i];
                delay[i] = t >= kShortestDelay ? t : kShortestDelay;
            }
        }
    }

    const int bufferIndex = snapshot.bufferIndex();

    if (bufferIndex != lastBufferIndex)
    {
        // Only the selected pair runs, so an idle line still holds sound from when it was last
        // used. Clearing on a change keeps that from being heard.
        for (size_t j = 0; j < kNumLinesPerChannel; ++j)
        {
            bbdLinesLeft[j].reset();
            bbdLinesRight[j].reset();
        }
    }

    lastBufferIndex = bufferIndex;

    const auto line = static_cast<size_t> (bufferIndex);

    // With two outputs both lines run side by side, which lets the CPU overlap them.
    if (stereoOut)
        BBDDelay::processPair (bbdLinesLeft[line], bbdLinesRight[line], buf (kDryLeft), buf (kDryRight), buf (kDelayTimeLeft), buf (kDelayTimeRight), snapshot.lowPassOrder(), buf (kSmoothedHighPass), buf (kSmoothedFeedback), snapshot.interpolation(), buf (kWetLeft), buf (kWetRight), n);
    else
        bbdLinesLeft[line].processBlock (buf (kDryLeft), buf (kDelayTimeLeft), snapshot.lowPassOrder(), buf (kSmoothedHighPass), buf (kSmoothedFeedback), snapshot.interpolation(), buf (kWetLeft), n);

    // An empty slice ends here; its sync state and buffer choice are already up to date.
    if (n < 1)
        return;

    // The lines clear themselves should their state ever turn non-finite; the display envelopes
    // would otherwise keep such a value for good.
    for (auto* envelope : { &envelopeLeft, &envelopeRight })
        if (! std::isfinite (envelope->envelope))
            envelope->reset();

    if (stereoOut)
    {
        EnvelopeFollower::processPair (envelopeLeft, buf (kWetLeft), buf (kDisplayEnvelopeLeft), envelopeRight, buf (kWetRight), buf (kDisplayEnvelopeRight), n);
    }
    else
    {
        envelopeLeft.process (buf (kWetLeft), buf (kDisplayEnvelopeLeft), n);
        // A mono output shows the same curve on both sides, as updateHistory reads both envelope
        // buffers in any case.
        std::copy_n (buf (kDisplayEnvelopeLeft), count, buf (kDisplayEnvelopeRight));
    }

    // The envelopes follow the wet signal before gain and mix, so the history does not depend on
    // the Output or Mix settings.
    updateHistory (n);

    // Mix law: the Output gain applies to the wet signal only.
    const float* const mix = buf (kSmoothedMix);
    const float* const gain = buf (kSmoothedOutput);

    for (size_t side = 0; side < (stereoOut ? 2u : 1u); ++side)
    {
        const float* const wet = buf (side == 0 ? kWetLeft : kWetRight);
        const float* const dry = buf (side == 0 ? kDryLeft : kDryRight);
        float* const out = buf (side == 0 ? kOutputLeft : kOutputRight);

        for (size_t i = 0; i < count; ++i)
        {
            const float m = mix[i];
            // Each side stays at full level over its half of the range. A mix of 0.25 gives wet
            // 0.5 and dry 1, 0.5 gives both 1, and 0.75 gives wet 1 and dry 0.5.
            const float wetGain = m > 0.5f ? 1.0f : 2.0f * m;
            const float dryGain = m < 0.5f ? 1.0f : 2.0f * (1.0f - m);
            out[i] = (gain[i] * wet[i]) * wetGain + dry[i] * dryGain;
        }

        std::copy_n (out, count, buffer.getWritePointer (static_cast<int> (side), start));
    }
}

// Ties the oscillator phase to the host's timeline, but only on events that break the link; in
// between, the oscillators run freely at the synced rate. Called once per slice with the position
// at its start.
void KelmarundTemplateAudioProcessor::syncModulationToHost (const HostPosition& position,
    const ParameterSnapshot& snapshot,
    float modRate,
    int numSamples) noexcept
{
    if (! (snapshot.modSync() && position.isPlaying))
    {
        // Without sync or playback only the comparison values are refreshed, so the next synced
        // slice is measured against the slice just before it.
        wasPlayingSynced = position.isPlaying;
        lastModSync = snapshot.modSync();
        lastModRate = modRate;
        lastTimeInSamples = position.timeInSamples;
        return;
    }

    if (! wasPlayingSynced)
        resyncPending = true; // transport started

    const double drift = position.timeInSamples - (lastTimeInSamples + numSamples);

    if (drift > 1.0 || drift < -1.0)
        resyncPending = true; // the host jumped

    // Exact comparison works here because modRate is the unsmoothed target: the same ratio and
    // tempo yield the same float.
    if (modRate != lastModRate || ! lastModSync)
        resyncPending = true; // new ratio or tempo, or sync just switched on

    wasPlayingSynced = true;
    lastModSync = true;
    lastModRate = modRate;
    lastTimeInSamples = position.timeInSamples;

    if (! resyncPending)
        return;

    // Samples in a whole note, 96000 at 48 kHz and 120 bpm. ppq counts quarter notes, so position
    // 5 becomes 5 * 0.25 * 96000 = 120000 samples.
    const double wholeNote = static_cast<double> (lfoLeft.sampleRate) * 240.0 / position.bpm;
    double samples = position.ppq * 0.25 * wholeNote;

    // Before the timeline's start: wrap into the first whole note in one step.
    if (samples < 0.0)
    {
        // fmod keeps the sign of its first operand, so a second step lifts the result into range:
        // ppq -1 gives -24000, then 72000 with a whole note of 96000. A position exactly on a
        // whole note stays at zero.
        samples = std::fmod (samples, wholeNote);

        if (samples < 0.0)
            samples += wholeNote;
    }

    if (! std::isfinite (samples))
        samples = 0.0;

    // Both sides get the same position; the offset between them comes from the stereo buffer that
    // processPair receives.
    lfoLeft.pendingResetPosition = samples;
    lfoRight.pendingResetPosition = samples;
    resyncPending = false;
}

// Samples the display envelopes once per displayInterval, counting across slices so that the
// spacing does not depend on the host's block size.
void KelmarundTemplateAudioProcessor::updateHistory (int numSamples) noexcept
{
    const float* const left = blockBuffers[kDisplayEnvelopeLeft].get();
    const float* const right = blockBuffers[kDisplayEnvelopeRight].get();

    for (int i = 0; i < numSamples; ++i)
    {
        if (displayCounter == 0)
        {
            // Moves entries 1 to 63 down by one, front to back so that none is overwritten before
            // it is copied; the oldest drops out and index 63 takes the new value.
            for (size_t k = 1; k < kHistoryPoints; ++k)
            {
                waveformLeft[k - 1].store (waveformLeft[k].load());
                waveformRight[k - 1].store (waveformRight[k].load());
            }

            waveformLeft[kHistoryPoints - 1].store (left[i]);
            waveformRight[kHistoryPoints - 1].store (right[i]);
        }

        if (++displayCounter >= displayInterval)
            displayCounter = 0;
    }
}
