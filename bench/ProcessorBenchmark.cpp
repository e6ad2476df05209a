// Real-time factor of the processor: seconds of stereo 48 kHz audio, in 512-sample blocks unless
// a case says otherwise, per second of one core's CPU time.

#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <utility>
#include <vector>

using namespace kelmarund;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;

using Settings = std::vector<std::pair<const juce::String*, float>>;

void runProcessor (benchmark::State& state, const Settings& settings, int blockSize = kBlockSize)
{
    KelmarundTemplateAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, kSampleRate, blockSize);
    processor.prepareToPlay (kSampleRate, blockSize);

    auto& tree = processor.getValueTreeState();

    for (const auto& [id, value] : settings)
    {
        auto* parameter = tree.getParameter (*id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    processor.reset();

    // A second of noise, looped, so the lines and the limiter work on a real signal.
    juce::AudioBuffer<float> noise (2, static_cast<int> (kSampleRate));
    juce::Random random (1);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (c, i, random.nextFloat() * 1.0f - 0.5f);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    auto nextBlock = [&]
    {
        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, noise, c, position, blockSize);

        position = (position + blockSize) % (noise.getNumSamples() - blockSize);
        processor.processBlock (block, midi);
    };

    for (int i = 0; i < 200 * kBlockSize / blockSize; ++i) // settle the smoothers and fill the line
        nextBlock();

    for (auto _ : state)
    {
        nextBlock();
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    state.counters["realtime"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / kSampleRate,
        benchmark::Counter::kIsRate);
}

void defaults (benchmark::State& state)
{
    runProcessor (state, {});
}

// The defaults at the host block size given: shows the fixed cost of a block.
void blockSize (benchmark::State& state)
{
    runProcessor (state, {}, static_cast<int> (state.range (0)));
}

void quality (benchmark::State& state)
{
    runProcessor (state, { { &kParameter_Quality, static_cast<float> (state.range (0)) } });
}

void buffer (benchmark::State& state)
{
    runProcessor (state, { { &kParameter_Buffer, static_cast<float> (state.range (0)) } });
}

// 4096 stages at the shortest time, the sinc read-out, eight low-pass stages, full feedback,
// depth and chaos.
void heaviest (benchmark::State& state)
{
    runProcessor (state,
        { { &kParameter_Buffer, 5.0f },
            { &kParameter_Time, 0.1f },
            { &kParameter_Quality, 2.0f },
            { &kParameter_LowPass, 7.0f },
            { &kParameter_Feedback, static_cast<float> (state.range (0)) },
            { &kParameter_ModDepth, 100.0f },
            { &kParameter_ModChaos, 100.0f } });
}
} // namespace

BENCHMARK (defaults)->Unit (benchmark::kMicrosecond);
BENCHMARK (blockSize)->ArgName ("samples")->Arg (16)->Arg (512)->Unit (benchmark::kMicrosecond);
BENCHMARK (quality)->ArgName ("quality")->DenseRange (0, 2)->Unit (benchmark::kMicrosecond);
BENCHMARK (buffer)->ArgName ("buffer")->DenseRange (0, 5)->Unit (benchmark::kMicrosecond);
BENCHMARK (heaviest)->ArgName ("feedback")->Arg (200)->Arg (-200)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce; // the parameter tree runs a timer
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
