#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "PreferenceManager.h"
#include "PresetManager.h"

#include <array>
#include <atomic>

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

    static constexpr int kHistorySize = 256;

    std::atomic<float> currentBpm { 120.0f };
    std::array<std::atomic<float>, kHistorySize> waveformLeft {};
    std::array<std::atomic<float>, kHistorySize> waveformRight {};

private:
    void addParameters();

    juce::AudioProcessorValueTreeState parameters;
    kelmarund::PresetManager presetManager;
    kelmarund::PreferenceManager preferenceManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelmarundTemplateAudioProcessor)
};
