#pragma once

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Reaches into the processor's engine state for the tests that must see it. */
struct ProcessorTestAccess
{
    using Processor = KelmarundTemplateAudioProcessor;

    static const ModulationLfo& lfoLeft (const Processor& p) { return p.lfoLeft; }
    static const ModulationLfo& lfoRight (const Processor& p) { return p.lfoRight; }
    static const ChaosGenerator& chaos (const Processor& p) { return p.chaosGenerator; }
    static const EnvelopeFollower& envelopeLeft (const Processor& p) { return p.envelopeLeft; }
    static const EnvelopeFollower& envelopeRight (const Processor& p) { return p.envelopeRight; }
    static const ParameterSmoother& smoother (const Processor& p, size_t i) { return p.parameterSmoothers[i]; }
    static const float* blockBuffer (const Processor& p, size_t i) { return p.blockBuffers[i].get(); }
    static int numBlockBuffers() { return Processor::kNumBlockBuffers; }
    static int numSmoothers() { return Processor::kNumSmoothers; }
    static juce::int64 displayInterval (const Processor& p) { return p.displayInterval; }
};

/** A host's play head with a position the test sets directly. */
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        return info;
    }

    void set (double bpm, double ppq, juce::int64 timeInSamples, bool playing)
    {
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setTimeInSamples (timeInSamples);
        info.setIsPlaying (playing);
    }

    PositionInfo info;
    bool hasPosition = true;
};

/** A prepared processor with a chosen layout, parameter setters in plain units and block helpers. */
struct ProcessorRig
{
    enum class Layout
    {
        monoToMono,
        monoToStereo,
        stereoToStereo
    };

    explicit ProcessorRig (double sampleRate = 48000.0, int blockSize = 512, Layout layout = Layout::stereoToStereo)
        : rate (sampleRate)
        , preparedBlockSize (blockSize)
    {
        const auto mono = juce::AudioChannelSet::mono();
        const auto stereo = juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout == Layout::stereoToStereo ? stereo : mono);
        buses.outputBuses.add (layout == Layout::monoToMono ? mono : stereo);
        processor.setBusesLayout (buses);
        processor.setPlayConfigDetails (buses.getMainInputChannels(), buses.getMainOutputChannels(), sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Sets a parameter by identifier in its own units (ms, %, Hz, choice index, 0/1); returns the
    // raw value the engine will read.
    float set (const juce::String& id, float value)
    {
        auto& tree = processor.getValueTreeState();
        auto* parameter = tree.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        return tree.getRawParameterValue (id)->load();
    }

    // Stores a raw value directly, for tests that need it exact rather than through the curves.
    void setRaw (const juce::String& id, float value)
    {
        processor.getValueTreeState().getRawParameterValue (id)->store (value);
    }

    // Wet signal only, unity level, no feedback or modulation, a single low-pass stage.
    void setPlainDelay()
    {
        set (kelmarund::kParameter_Mix, 100.0f);
        set (kelmarund::kParameter_Output, 100.0f);
        set (kelmarund::kParameter_Feedback, 0.0f);
        set (kelmarund::kParameter_LowPass, 0.0f);
    }

    int outputs() const { return processor.getTotalNumOutputChannels(); }

    // Runs one block in place; the buffer holds max (ins, outs) channels.
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    // Runs a mono or stereo signal through in blocks of the given size; returns every output channel.
    std::vector<std::vector<float>> run (const std::vector<std::vector<float>>& input, int blockSize)
    {
        const int channels = std::max (processor.getTotalNumInputChannels(), outputs());
        const int length = static_cast<int> (input[0].size());
        std::vector<std::vector<float>> output (static_cast<size_t> (outputs()), std::vector<float> (static_cast<size_t> (length)));
        juce::AudioBuffer<float> buffer (channels, blockSize);

        for (int start = 0; start < length; start += blockSize)
        {
            const int n = std::min (blockSize, length - start);
            buffer.setSize (channels, n, false, false, true);
            buffer.clear();

            for (int c = 0; c < processor.getTotalNumInputChannels(); ++c)
                buffer.copyFrom (c, 0, input[std::min (static_cast<size_t> (c), input.size() - 1)].data() + start, n);

            process (buffer);

            for (int c = 0; c < outputs(); ++c)
                std::copy_n (buffer.getReadPointer (c), n, output[static_cast<size_t> (c)].data() + start);
        }

        return output;
    }

    double rate;
    int preparedBlockSize;
    KelmarundTemplateAudioProcessor processor;
};

inline std::vector<float> makeImpulse (size_t length)
{
    std::vector<float> signal (length, 0.0f);
    signal[0] = 1.0f;
    return signal;
}

inline std::vector<float> makeNoise (size_t length, float amplitude, unsigned seed = 1u)
{
    std::vector<float> signal (length);
    unsigned state = seed;

    for (auto& s : signal)
    {
        state = state * 1664525u + 1013904223u;
        s = amplitude * (static_cast<float> (state >> 8) / 8388608.0f - 1.0f);
    }

    return signal;
}

inline size_t peakIndex (const std::vector<float>& signal)
{
    size_t best = 0;

    for (size_t i = 1; i < signal.size(); ++i)
        if (std::abs (signal[i]) > std::abs (signal[best]))
            best = i;

    return best;
}
