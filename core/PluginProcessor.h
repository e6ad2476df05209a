/*
 * Ties the parameter tree, the managers and the delay engine into one processor object.
 * prepareToPlay allocates the work buffers and lines and sets enginePrepared; processBlock then
 * reads the host position and the parameters once and hands slices of at most preparedBlockSize
 * samples to processSlice. Blocks arriving without a successful preparation come out silent.
 * cacheParameterValues must run before any audio, since readParameters follows the cached pointers
 * unchecked.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/BBDDelay.h"
#include "engine/ChaosGenerator.h"
#include "engine/EnvelopeFollower.h"
#include "engine/ModulationLfo.h"
#include "engine/ParameterSmoother.h"

#include "DisplayHistory.h"
#include "PreferenceManager.h"
#include "PresetManager.h"

#include <array>
#include <atomic>
#include <memory>

/** The plug-in's audio processor: buses, the eighteen parameters, the managers and the delay engine
    state, for the whole life of one plug-in instance. */
class KelmarundTemplateAudioProcessor : public juce::AudioProcessor
{
public:
    KelmarundTemplateAudioProcessor();
    ~KelmarundTemplateAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return parameters; }
    kelmarund::PresetManager& getPresetManager() noexcept { return presetManager; }
    kelmarund::PreferenceManager& getPreferenceManager() noexcept { return preferenceManager; }

    // Tempo of the latest slice, stored by the audio thread; it falls back to 120 whenever the
    // host reports no usable tempo.
    std::atomic<float> currentBpm { 120.0f };
    // Envelopes of the wet signal, oldest first; updateHistory puts new values at index
    // kHistoryPoints - 1. Each entry is atomic by itself, the row as a whole is not.
    std::array<std::atomic<float>, kelmarund::kHistorySize> waveformLeft {};
    std::array<std::atomic<float>, kelmarund::kHistorySize> waveformRight {};

private:
    void addParameters();

    // Declared ahead of the managers, so it is constructed before them and destroyed after them.
    juce::AudioProcessorValueTreeState parameters;
    kelmarund::PresetManager presetManager;
    kelmarund::PreferenceManager preferenceManager;

    //==============================================================================
    // Delay engine: prepared by prepareToPlay, cleared by reset, run by processBlock.
    static constexpr int kNumBlockBuffers = 22;
    static constexpr int kNumLinesPerChannel = 6;
    static constexpr int kNumSmoothers = 9;
    static constexpr int kNumParameters = 18;

    // Indexed by the BlockBuffer roles, each preparedBlockSize samples long, so a slice must not
    // exceed that length.
    std::array<std::unique_ptr<float[]>, kNumBlockBuffers> blockBuffers;
    // Samples between two history entries; displayCounter is the place within that interval and
    // carries over from block to block.
    juce::int64 displayInterval = 0;
    juce::int64 displayCounter = 0;
    std::array<BBDDelay, kNumLinesPerChannel> bbdLinesLeft;
    std::array<BBDDelay, kNumLinesPerChannel> bbdLinesRight;
    ChaosGenerator chaosGenerator;
    ModulationLfo lfoLeft;
    ModulationLfo lfoRight;
    EnvelopeFollower envelopeLeft;
    EnvelopeFollower envelopeRight;
    std::array<ParameterSmoother, kNumSmoothers> parameterSmoothers;
    bool resyncPending = false;
    // This and the last... values below describe the previous slice; syncModulationToHost compares
    // them with the present one to spot a transport start, a jump or a new rate.
    bool wasPlayingSynced = false;
    double lastTimeInSamples = 0.0;
    float lastModRate = 0.0f;
    bool lastModSync = false;
    // -1 matches no valid index, so the first slice sees a change and clears the lines.
    int lastBufferIndex = -1;

    // Raw parameter values in index order, looked up once so the audio thread never searches by name.
    std::array<std::atomic<float>*, kNumParameters> rawParameterValues {};
    // What a block reads in place of a value that is not a number or infinite.
    std::array<float, kNumParameters> defaultParameterValues {};
    // A refused preparation leaves this and preparedBlockSize at their old values, so
    // enginePrepared alone tells whether the engine can run.
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;
    bool enginePrepared = false;

    struct HostPosition;
    struct ParameterSnapshot;

    void cacheParameterValues();
    void releaseEngineBuffers() noexcept;
    HostPosition readHostPosition() const noexcept;
    ParameterSnapshot readParameters() const noexcept;
    void processSlice (juce::AudioBuffer<float>& buffer, int start, int numSamples, const HostPosition& position, const ParameterSnapshot& snapshot) noexcept;
    void syncModulationToHost (const HostPosition& position, const ParameterSnapshot& snapshot, float modRate, int numSamples) noexcept;
    void updateHistory (int numSamples) noexcept;

    friend struct ProcessorTestAccess; // lets the block-level tests inspect the engine state

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelmarundTemplateAudioProcessor)
};
