/*
 * Sets up the processor and answers the host's questions about it. Construction registers the
 * parameters with the tree, gives the tree its state and then caches pointers to the raw values,
 * in that order, so that the audio code can read settings without a lookup. The remaining methods
 * mostly return fixed answers on name, tail, MIDI, programs and bus layouts.
 */
#include "PluginProcessor.h"

#include "editor/PluginEditor.h"

#include "ParameterFactories.h"
#include "ParameterIds.h"
#include "ProductConstants.h"

using namespace kelmarund;

// Both buses start as stereo and enabled. The preset manager receives the parameter tree by
// reference, so the tree has to be constructed before it.
KelmarundTemplateAudioProcessor::KelmarundTemplateAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr)
    , presetManager (parameters)
{
    for (auto& entry : waveformLeft)
        entry.store (0.0f);

    for (auto& entry : waveformRight)
        entry.store (0.0f);

    addParameters();

    // Only after every parameter is registered, as the tree requires.
    parameters.state = juce::ValueTree (juce::Identifier ("Parameters"));

    // Has to follow addParameters, because the tree has no raw value for an identifier that is not
    // registered yet.
    cacheParameterValues();
}

KelmarundTemplateAudioProcessor::~KelmarundTemplateAudioProcessor() = default;

// The audio code finds values by identifier, so this order matters to hosts and not to the signal
// path. Choice defaults are indices: 5 selects "4096" for Buffer and 2 selects "-18 dB" for Low
// Pass. The order of the choice texts does matter to the audio code, which derives the delay line
// and the filter order from the index.
void KelmarundTemplateAudioProcessor::addParameters()
{
    using Unit = ParameterUnit;
    using Mapping = ParameterMapping;

    // Index order towards hosts; all are created before any is registered.
    std::unique_ptr<juce::RangedAudioParameter> created[] = {
        createContinuousParameter (0, kParameter_Time, "Time", { 0.1f, 1000.0f }, 250.0f, Unit::millisecond, Mapping::cubic),
        createIntParameter (0, kParameter_TimeN, "Time N", { 1, 8 }, 2, Unit::text),
        createIntParameter (0, kParameter_TimeD, "Time D", { 8, 64 }, 16, Unit::text),
        createBoolParameter (0, kParameter_TimeSync, "Time Sync", false),
        createChoiceParameter (0, kParameter_Buffer, "Buffer", { "128", "256", "512", "1024", "2048", "4096" }, 5),
        createChoiceParameter (0, kParameter_LowPass, "Low Pass", { "-6 dB", "-12 dB", "-18 dB", "-24 dB", "-30 dB", "-36 dB", "-42 dB", "-48 dB" }, 2),
        createContinuousParameter (0, kParameter_HighPass, "High Pass", { 20.0f, 800.0f }, 20.0f, Unit::hertz, Mapping::quadratic),
        createChoiceParameter (0, kParameter_Quality, "Quality", { "Vintage", "Modern", "Ideal" }, 1),
        createContinuousParameter (0, kParameter_Feedback, "Feedback", { -200.0f, 200.0f }, 70.0f, Unit::bipolarPercent, Mapping::linear),
        createContinuousParameter (0, kParameter_ModDepth, "Mod Depth", { -100.0f, 100.0f }, 0.0f, Unit::bipolarPercent, Mapping::bipolarQuadratic),
        createBoolParameter (0, kParameter_ModSync, "Mod Sync", false),
        createContinuousParameter (0, kParameter_ModFrequency, "Mod Frequency", { 0.01f, 10.0f }, 1.25f, Unit::hertz, Mapping::cubic),
        createIntParameter (0, kParameter_ModRateN, "Mod Rate N", { 1, 32 }, 1, Unit::text),
        createIntParameter (0, kParameter_ModRateD, "Mod Rate D", { 1, 32 }, 4, Unit::text),
        createContinuousParameter (0, kParameter_ModChaos, "Mod Chaos", { 0.0f, 100.0f }, 0.0f, Unit::percent, Mapping::linear),
        createContinuousParameter (0, kParameter_ModStereo, "Mod Stereo", { -180.0f, 180.0f }, 0.0f, Unit::bipolarDegree, Mapping::bipolarQuadratic),
        createContinuousParameter (0, kParameter_Output, "Output", { 0.0f, 200.0f }, 100.0f, Unit::percent, Mapping::quadratic),
        createContinuousParameter (0, kParameter_Mix, "Mix", { 0.0f, 100.0f }, 35.0f, Unit::percent, Mapping::linear),
    };

    // Ownership moves on with each call, leaving null pointers in the array.
    for (auto& parameter : created)
        parameters.createAndAddParameter (std::move (parameter));
}

const juce::String KelmarundTemplateAudioProcessor::getName() const
{
    return kProductName;
}

// Frees nothing: the engine stays prepared, and the next prepareToPlay replaces the buffers.
void KelmarundTemplateAudioProcessor::releaseResources()
{
}

// A fixed five minutes, not derived from the delay time or the feedback.
double KelmarundTemplateAudioProcessor::getTailLengthSeconds() const
{
    return 300.0;
}
bool KelmarundTemplateAudioProcessor::acceptsMidi() const
{
    return false;
}
bool KelmarundTemplateAudioProcessor::producesMidi() const
{
    return false;
}
bool KelmarundTemplateAudioProcessor::isMidiEffect() const
{
    return false;
}

// The caller takes ownership of the new editor, as JUCE expects.
juce::AudioProcessorEditor* KelmarundTemplateAudioProcessor::createEditor()
{
    return new KelmarundTemplateAudioProcessorEditor (*this);
}

bool KelmarundTemplateAudioProcessor::hasEditor() const
{
    return true;
}

// One program rather than none, matching index 0 in getCurrentProgram and getProgramName.
int KelmarundTemplateAudioProcessor::getNumPrograms()
{
    return 1;
}
int KelmarundTemplateAudioProcessor::getCurrentProgram()
{
    return 0;
}
void KelmarundTemplateAudioProcessor::setCurrentProgram (int) {}

const juce::String KelmarundTemplateAudioProcessor::getProgramName (int index)
{
    // JUCE's VST3 client lists the one program, and validators reject an unnamed entry.
    return index == 0 ? juce::String ("Default") : juce::String();
}

void KelmarundTemplateAudioProcessor::changeProgramName (int, const juce::String&) {}

// Accepts mono to mono, mono to stereo and stereo to stereo. Stereo to mono is refused, so the
// signal path never has to fold two channels into one.
bool KelmarundTemplateAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A layout without buses counts as disabled, which matches none of the accepted pairs. The
    // emptiness test comes first because the main set is the first entry of the bus list.
    const auto input = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet::disabled() : layouts.getMainInputChannelSet();
    const auto output = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet::disabled() : layouts.getMainOutputChannelSet();
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    return (input == mono && output == mono) || (input == mono && output == stereo) || (input == stereo && output == stereo);
}
