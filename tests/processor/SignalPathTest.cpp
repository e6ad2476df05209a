/*
 * Runs the processor on generated signals and checks the delay time, the dry and wet mix, the
 * channel layouts, the clearing of the lines and the modulation. A test builds its own
 * ProcessorRig, applies settings, in many cases resets the processor so that the render starts
 * from them, and then passes input through in blocks. It judges either the rendered output or
 * internal state read through ProcessorTestAccess. State carries over between runs on the same
 * rig, which the tail and rate tests depend on.
 */
#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>
#include <string>

using namespace kelmarund;

namespace
{
using Layout = ProcessorRig::Layout;

//==============================================================================
struct SyncedDelayCase
{
    // False makes the play head report no position; the tempo is then 120 BPM, whatever bpm holds.
    bool hostTempo;
    double bpm;
    float numerator;
    float denominator;
    size_t expectedPeak; // samples at 48 kHz
};

using SyncedDelayTime = testkit::CaseTest<SyncedDelayCase>;

// The fraction is a part of a whole note, which lasts 240 / BPM seconds. At 150 BPM that is 1.6 s,
// so 1/8 gives 0.2 s, or 9600 samples. The echo must peak on exactly that sample in both channels.
TEST_P (SyncedDelayTime, FollowsTheNoteLengthAtTheTempo)
{
    const auto param = GetParam();
    ProcessorRig rig;
    FakePlayHead playHead;
    playHead.hasPosition = param.hostTempo;
    playHead.set (param.bpm, 0.0, 0, false);
    rig.processor.setPlayHead (&playHead);

    rig.setPlainDelay();
    rig.set (kParameter_TimeSync, 1.0f);
    rig.set (kParameter_TimeN, param.numerator);
    rig.set (kParameter_TimeD, param.denominator);
    rig.processor.reset();

    // The 4000 extra samples leave room behind the expected echo, so one that comes late still
    // shows up as a wrong peak.
    const auto out = rig.run ({ makeImpulse (param.expectedPeak + 4000) }, 512);
    EXPECT_EQ (peakIndex (out[0]), param.expectedPeak);
    EXPECT_EQ (peakIndex (out[1]), param.expectedPeak);
    EXPECT_EQ (rig.processor.currentBpm.load(), param.hostTempo && param.bpm > 0.0 ? static_cast<float> (param.bpm) : 120.0f);
}

void PrintTo (const SyncedDelayCase& c, std::ostream* os)
{
    *os << (c.hostTempo ? "host_at_" + testkit::numberName (c.bpm) + "_bpm" : std::string ("no_position")) << "_" << testkit::numberName (c.numerator) << "_over_" << testkit::numberName (c.denominator);
}

INSTANTIATE_TEST_SUITE_P (Tempos,
    SyncedDelayTime,
    ::testing::Values (SyncedDelayCase { false, 0.0, 2, 16, 12000 }, // no position: 120 BPM, 0.25 s
        SyncedDelayCase { true, 120.0, 2, 16, 12000 },               // 0.25 s
        SyncedDelayCase { true, 60.0, 2, 16, 24000 },                // 0.5 s
        SyncedDelayCase { true, 150.0, 1, 8, 9600 },                 // 0.2 s
        SyncedDelayCase { true, 0.0, 2, 16, 12000 },                 // no usable tempo: 120
        SyncedDelayCase { true, -90.0, 2, 16, 12000 }),
    testkit::ByDescription());

TEST (SignalPath, FreeDelayTimeIsTheTimeParameter)
{
    ProcessorRig rig;
    rig.setPlainDelay();
    rig.set (kParameter_Time, 100.0f);
    rig.processor.reset();

    const auto out = rig.run ({ makeImpulse (10000) }, 512);
    // The parameter is in milliseconds: 100 ms x 48 samples per ms = 4800.
    EXPECT_EQ (peakIndex (out[0]), 4800u);
}

//==============================================================================
struct MixCase
{
    float mix;
    float output;
    // In the cases below the dry gain stays 1 up to Mix 50, then falls through 0.5 at 75 to 0 at
    // 100. The wet gain climbs to 1 at Mix 50 and stays there.
    float dryGain;
    float wetGain; // applied to the wet signal at Output 100 %
};

using MixLaw = testkit::CaseTest<MixCase>;

// The wet signal is measured once at Mix 100 % and Output 100 %; every other setting must give
// exactly dry x dryGain + wet x wetGain, because the line itself does not depend on them.
TEST_P (MixLaw, CombinesDryAndWetByTheMixAndOutputGains)
{
    const auto param = GetParam();
    const auto dry = makeNoise (9600, 0.5f);

    // A new rig for each render keeps the echoes of one setting out of the next, so both renders
    // contain the same wet signal.
    auto render = [&] (float mix, float output)
    {
        ProcessorRig rig;
        rig.set (kParameter_Time, 20.0f);
        rig.setRaw (kParameter_Mix, mix);
        rig.setRaw (kParameter_Output, output);
        rig.processor.reset();
        return rig.run ({ dry, dry }, 512);
    };

    const auto wet = render (100.0f, 100.0f);
    const auto out = render (param.mix, param.output);

    for (size_t c = 0; c < 2; ++c)
    {
        for (size_t i = 0; i < dry.size(); ++i)
        {
            const float expected = wet[c][i] * param.wetGain + dry[i] * param.dryGain;
            // Exact equality works because the gains in the cases are 0, 0.5, 1 or 2, whose
            // products do not round. A case with another gain may need a tolerance.
            ASSERT_EQ (out[c][i], expected) << "channel " << c << " sample " << i;
        }
    }
}

void PrintTo (const MixCase& c, std::ostream* os)
{
    *os << "mix_" << testkit::numberName (c.mix) << "_output_" << testkit::numberName (c.output);
}

INSTANTIATE_TEST_SUITE_P (Settings,
    MixLaw,
    ::testing::Values (MixCase { 0.0f, 100.0f, 1.0f, 0.0f }, // Mix 0: the input exactly
        MixCase { 0.0f, 200.0f, 1.0f, 0.0f },
        MixCase { 50.0f, 100.0f, 1.0f, 1.0f }, // both whole
        MixCase { 25.0f, 100.0f, 1.0f, 0.5f },
        MixCase { 75.0f, 100.0f, 0.5f, 1.0f },
        MixCase { 100.0f, 200.0f, 0.0f, 2.0f }, // wet times Output
        MixCase { 50.0f, 0.0f, 1.0f, 0.0f },    // Output 0: only dry
        MixCase { 75.0f, 0.0f, 0.5f, 0.0f }),
    testkit::ByDescription());

//==============================================================================
TEST (SignalPath, MonoInputFeedsBothLines)
{
    ProcessorRig rig (48000.0, 512, Layout::monoToStereo);
    rig.set (kParameter_Time, 30.0f);
    rig.set (kParameter_Feedback, 80.0f);
    // With the delay times moving, equal outputs also require both sides to be modulated alike.
    rig.set (kParameter_ModDepth, 50.0f);

    const auto out = rig.run ({ makeNoise (24000, 0.5f) }, 512);
    ASSERT_EQ (out.size(), 2u);
    EXPECT_EQ (out[0], out[1]);

    // The wet part is there on both sides: from 30 ms on the output differs from the dry mix.
    const auto dryOnly = makeNoise (24000, 0.5f);
    // The first echo is due after about 30 x 48 = 1440 samples, so sample 20000 lies well inside
    // the wet part.
    EXPECT_NE (out[1][20000], dryOnly[20000]);
}

// Both lines get the same mono input, so a difference between the outputs has to come from the
// offset between the two modulations.
TEST (SignalPath, StereoOffsetSeparatesTheChannels)
{
    ProcessorRig rig (48000.0, 512, Layout::monoToStereo);
    rig.set (kParameter_Time, 30.0f);
    rig.set (kParameter_ModDepth, 100.0f);
    rig.set (kParameter_ModStereo, 90.0f);

    const auto out = rig.run ({ makeNoise (24000, 0.5f) }, 512);
    EXPECT_NE (out[0], out[1]);
}

TEST (SignalPath, MonoOutputRunsTheLeftSideOnlyAndBothHistoriesShowIt)
{
    ProcessorRig rig (48000.0, 512, Layout::monoToMono);
    rig.set (kParameter_Time, 10.0f);
    rig.set (kParameter_ModDepth, 100.0f);

    const auto out = rig.run ({ makeNoise (48000, 0.8f) }, 512);
    ASSERT_EQ (out.size(), 1u);

    const auto& p = rig.processor;
    // One second at the free 1.25 Hz would leave a running oscillator about a quarter into its
    // second cycle, so exact zeros show that the right side was not run.
    EXPECT_EQ (ProcessorTestAccess::lfoRight (p).phase, 0.0f);
    EXPECT_EQ (ProcessorTestAccess::lfoRight (p).stage2, 0.0f);
    EXPECT_NE (ProcessorTestAccess::lfoLeft (p).stage2, 0.0f);
    EXPECT_EQ (ProcessorTestAccess::envelopeRight (p).envelope, 0.0f);
    EXPECT_GT (ProcessorTestAccess::envelopeLeft (p).envelope, 0.0f);

    for (size_t k = 0; k < 64; ++k)
        EXPECT_EQ (p.waveformLeft[k].load(), p.waveformRight[k].load()) << k;

    // Without this check, two histories full of zeros would pass the loop above.
    EXPECT_GT (p.waveformLeft[63].load(), 0.0f);
}

//==============================================================================
TEST (SignalPath, BufferChangeClearsEveryLine)
{
    ProcessorRig rig;
    rig.setPlainDelay();
    rig.set (kParameter_Buffer, 0.0f); // 128 stages
    rig.set (kParameter_Time, 10.0f);
    // The line repeats every 480 samples. Feedback alone leaves 0.9^10, about 0.35, of the level
    // after 4800 samples of silence, so the zeros expected further down cannot come from decay.
    rig.set (kParameter_Feedback, 90.0f);
    rig.processor.reset();

    const std::vector<float> silence (4800, 0.0f);
    auto noise = makeNoise (4800, 0.8f);
    rig.run ({ noise }, 512);

    auto tail = rig.run ({ silence }, 512);
    // If nothing rang here, the silence after the change would prove nothing.
    ASSERT_GT (std::abs (tail[0][peakIndex (tail[0])]), 1.0e-3f); // still ringing

    rig.set (kParameter_Buffer, 1.0f);
    tail = rig.run ({ silence }, 512);
    EXPECT_TRUE (std::all_of (tail[0].begin(), tail[0].end(), [] (float v)
        { return v == 0.0f; }));

    // Going back finds the first line cleared as well.
    rig.set (kParameter_Buffer, 0.0f);
    // A line that had only been set aside would bring its old noise back here.
    tail = rig.run ({ silence }, 512);
    EXPECT_TRUE (std::all_of (tail[0].begin(), tail[0].end(), [] (float v)
        { return v == 0.0f; }));
    EXPECT_TRUE (std::all_of (tail[1].begin(), tail[1].end(), [] (float v)
        { return v == 0.0f; }));
}

// The 0.1 ms setting is 0.0001 s, which is also the floor. After 0.1 s the oscillator is an eighth
// into its cycle, at about 0.7, so the unclamped delay would be near 0.0001 - 0.0177 s, below
// zero.
TEST (SignalPath, ShortestDelayHoldsAtTheFloorUnderFullNegativeDepth)
{
    ProcessorRig rig;
    rig.set (kParameter_Time, 0.1f);
    rig.set (kParameter_ModDepth, -100.0f);
    rig.processor.reset();

    // In the first 0.1 s at 1.25 Hz the oscillator is positive, so 0.0001 - 0.025 x lfo is below the floor.
    rig.run ({ makeNoise (4800, 0.5f) }, 480);
    // These two buffers hold the left and right delay times in seconds for the latest block, so
    // the loop checks the last 480 of the 4800 samples.
    const float* left = ProcessorTestAccess::blockBuffer (rig.processor, 9);
    const float* right = ProcessorTestAccess::blockBuffer (rig.processor, 10);

    for (int i = 0; i < 480; ++i)
    {
        ASSERT_EQ (left[i], 0.0001f) << i;
        ASSERT_EQ (right[i], 0.0001f) << i;
    }
}

TEST (SignalPath, ModSyncQuarterNoteAt120IsTwoHertz)
{
    ProcessorRig rig;
    rig.set (kParameter_ModSync, 1.0f);
    rig.set (kParameter_ModRateN, 1.0f);
    rig.set (kParameter_ModRateD, 4.0f);
    rig.set (kParameter_ModChaos, 100.0f); // the synchronised rate is not chaos-modulated
    // Without the reset the rate would glide from its free value towards 2 Hz, and the first
    // samples would miss the exact value.
    rig.processor.reset();

    rig.run ({ makeNoise (512, 0.1f) }, 512);
    const float* rate = ProcessorTestAccess::blockBuffer (rig.processor, 15);

    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (rate[i], 2.0f) << i;
}

TEST (SignalPath, FreeRateIsChaosModulatedWithinItsBounds)
{
    ProcessorRig rig;
    rig.set (kParameter_ModFrequency, 2.0f);
    rig.set (kParameter_ModChaos, 100.0f);
    rig.processor.reset();

    // Both start outside the permitted 0.7 to 3.3 Hz on the far side, so the first block replaces
    // them.
    float lowest = 10.0f, highest = 0.0f;

    for (int block = 0; block < 400; ++block)
    {
        // One block per run, because the rate buffer is read after each block; 400 of them cover 4
        // s.
        rig.run ({ std::vector<float> (480, 0.0f) }, 480);
        const float* rate = ProcessorTestAccess::blockBuffer (rig.processor, 15);
        lowest = std::min (lowest, *std::min_element (rate, rate + 480));
        highest = std::max (highest, *std::max_element (rate, rate + 480));
    }

    EXPECT_GE (lowest, 0.35f * 2.0f - 1.0e-5f);
    EXPECT_LE (highest, 1.65f * 2.0f + 1.0e-5f);
    // An unmodulated 2 Hz would satisfy the two bounds above; these two require the rate to really
    // swing both ways.
    EXPECT_LT (lowest, 1.5f);
    EXPECT_GT (highest, 2.5f);
}
} // namespace
