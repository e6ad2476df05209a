/*
 * Checks what the plug-in processor tells a host before any audio runs: its fixed answers, buses,
 * accepted channel layouts and parameter tree. Each test constructs its own processor and never
 * prepares it, so everything checked must already hold after the constructor. The parameter tests
 * look at the same eighteen parameters from two sides, the processor's indexed list and the value
 * tree sorted by identifier. A new or renamed parameter therefore has to be entered in both
 * expected lists.
 */
#include "core/ParameterIds.h"
#include "core/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

TEST (Processor, AnswersTheSmallQueries)
{
    KelmarundTemplateAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Brannox");
    EXPECT_EQ (processor.getTailLengthSeconds(), 300.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    // JUCE reads a null bypass parameter as none offered.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

// Hosts list the one program, and validators reject a program without a name.
TEST (Processor, TheOneProgramIsNamedAndCannotBeChanged)
{
    KelmarundTemplateAudioProcessor processor;

    // Program 3 does not exist, so both this call and the renaming must leave the processor as it
    // was.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // An index past the one program gives an empty name, not the name of program 0.
    EXPECT_EQ (processor.getProgramName (7), juce::String());
}

TEST (Processor, PublishesTempoAndSilentHistoriesBeforePreparation)
{
    KelmarundTemplateAudioProcessor processor;

    // Readers of these values may come before the first prepare call, so the constructor must
    // already leave a usable tempo and zeroed histories.
    EXPECT_EQ (processor.currentBpm.load(), 120.0f);

    // The size of the left history bounds the loop for both, so the right one must be at least as
    // long.
    for (size_t index = 0; index < processor.waveformLeft.size(); ++index)
    {
        EXPECT_EQ (processor.waveformLeft[index].load(), 0.0f) << index;
        EXPECT_EQ (processor.waveformRight[index].load(), 0.0f) << index;
    }
}

TEST (Processor, DeclaresStereoInputAndOutputBuses)
{
    KelmarundTemplateAudioProcessor processor;

    // The counts are asserted first because getBus gives null for a missing bus, and the lines
    // below dereference its result.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}

TEST (Processor, AcceptsExactlyThreeLayouts)
{
    struct Row
    {
        const char* what;
        std::vector<Set> inputs;
        std::vector<Set> outputs;
        bool accepted;
    };

    // Layouts are told apart by channel type, not just by count: two discrete channels are refused
    // although stereo has two as well. A bus that is present but disabled and a bus that is absent
    // are separate rows, since they reach the check as different layouts. Stereo to mono is
    // refused while mono to stereo is accepted.
    const Row rows[] = {
        { "mono to mono", { Set::mono() }, { Set::mono() }, true },
        { "mono to stereo", { Set::mono() }, { Set::stereo() }, true },
        { "stereo to stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "stereo to mono", { Set::stereo() }, { Set::mono() }, false },
        { "no input bus", {}, { Set::stereo() }, false },
        { "disabled input", { Set::disabled() }, { Set::stereo() }, false },
        { "disabled output", { Set::stereo() }, { Set::disabled() }, false },
        { "no output bus", { Set::mono() }, {}, false },
        { "two discrete channels in", { Set::discreteChannels (2) }, { Set::stereo() }, false },
        { "five channels", { Set::create5point0() }, { Set::create5point0() }, false },
        { "six channels", { Set::create5point1() }, { Set::create5point1() }, false },
        { "stereo to six channels", { Set::stereo() }, { Set::create5point1() }, false },
        { "five discrete channels", { Set::discreteChannels (5) }, { Set::discreteChannels (5) }, false },
    };

    KelmarundTemplateAudioProcessor processor;

    for (const auto& row : rows)
    {
        juce::AudioProcessor::BusesLayout layout;
        // An empty vector adds nothing, which leaves the bus array empty for the rows without a
        // bus.
        layout.inputBuses.addArray (row.inputs.data(), (int) row.inputs.size());
        layout.outputBuses.addArray (row.outputs.data(), (int) row.outputs.size());
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), row.accepted) << row.what;
    }
}

TEST (Processor, ParameterTreeHoldsTheEighteenParametersInIndexOrder)
{
    KelmarundTemplateAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    // Position in this list is the index a host sees, so a parameter inserted in the middle shifts
    // the index of those after it.
    const char* const expected[] = { "Time", "TimeNumerator", "TimeDenominator", "TimeSync", "Buffer", "LowPass", "HighPass", "Quality", "Feedback", "ModDepth", "ModSync", "ModFrequency", "ModRateNumerator", "ModRateDenominator", "ModChaos", "ModStereo", "Output", "Mix" };

    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 18);

    for (int index = 0; index < 18; ++index)
    {
        // The processor lists its parameters as base class pointers; the cast gives access to the
        // identifier, and a parameter of another kind yields null and stops the test.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), expected[index]);
        EXPECT_EQ (ranged->getParameterIndex(), index);
        // Looking up by identifier must lead to the very same object as the index, not to an equal
        // one.
        EXPECT_EQ (tree.getParameter (expected[index]), ranged);
    }

    EXPECT_EQ (tree.undoManager, nullptr);
    EXPECT_EQ (tree.state.getType().toString(), "Parameters");
}

// The tree keeps its children sorted by identifier; state blocks and presets store them so.
TEST (Processor, StateChildrenAreSortedByIdentifier)
{
    KelmarundTemplateAudioProcessor processor;
    const auto state = processor.getValueTreeState().copyState();

    // Index order does not survive here: "Time" has index 0 but is child 14, and "TimeDenominator"
    // comes before "TimeNumerator". Code that reads the state must find children by their "id"
    // property, not by parameter index.
    const char* const expected[] = { "Buffer", "Feedback", "HighPass", "LowPass", "Mix", "ModChaos", "ModDepth", "ModFrequency", "ModRateDenominator", "ModRateNumerator", "ModStereo", "ModSync", "Output", "Quality", "Time", "TimeDenominator", "TimeNumerator", "TimeSync" };

    ASSERT_EQ (state.getNumChildren(), 18);

    for (int index = 0; index < 18; ++index)
        EXPECT_EQ (state.getChild (index).getProperty ("id").toString(), expected[index]);
}

TEST (Processor, LooksUpParametersCaseSensitively)
{
    KelmarundTemplateAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    // The cast also checks that this parameter is a switch; a parameter of another type would give
    // null.
    auto* sync = dynamic_cast<juce::AudioParameterBool*> (tree.getParameter (kelmarund::kParameter_TimeSync));
    ASSERT_NE (sync, nullptr);
    // The name shown to users has a space, the identifier has none, so one cannot stand in for the
    // other in a lookup.
    EXPECT_EQ (sync->getName (100), "Time Sync");
    EXPECT_EQ (tree.getParameter ("timesync"), nullptr);
}

TEST (Processor, ChoiceDefaultsAreNotTheFirstEntries)
{
    KelmarundTemplateAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    // Comparing the text instead of the index pins both the default and the order of the choices:
    // reordering a list without adjusting its default index would fail here.
    EXPECT_EQ (tree.getParameter (kelmarund::kParameter_Buffer)->getCurrentValueAsText(), "4096");
    EXPECT_EQ (tree.getParameter (kelmarund::kParameter_LowPass)->getCurrentValueAsText(), "-18 dB");
    EXPECT_EQ (tree.getParameter (kelmarund::kParameter_Quality)->getCurrentValueAsText(), "Modern");
}
} // namespace
