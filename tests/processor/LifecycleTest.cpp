/*
 * Drives a whole processor through ProcessorRig and checks the state that outlives a single block:
 * display history, parameter smoothers and delay contents, across prepare, reset and release.
 * Further tests cover host blocks longer than the prepared size, preparations with unusable values
 * and blocks with no samples. Where a test needs exact output it sets the parameters first and
 * then calls reset, so that the smoothers start at their targets and no glide colours the result.
 */
#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

using namespace kelmarund;

namespace
{
using Layout = ProcessorRig::Layout;

// Negative zero passes as zero, while a NaN fails the comparison. An empty vector counts as all
// zero.
bool allZero (const std::vector<float>& v)
{
    return std::all_of (v.begin(), v.end(), [] (float x)
        { return x == 0.0f; });
}

//==============================================================================
struct HistoryCase
{
    double sampleRate;
    int preparedBlock;
    std::vector<int> blocks; // host block sizes, repeated
    // Samples between two history points. The cases below all use 40 ms, for example 6250 x 0.04 =
    // 250.
    juce::int64 interval;
};

using DisplayHistory = testkit::CaseTest<HistoryCase>;

// A sentinel in the newest entry moves one place towards index 0 per history point, so its place
// counts the points taken.
TEST_P (DisplayHistory, TakesAPointEveryIntervalAcrossBlockBoundaries)
{
    const auto& param = GetParam();
    ProcessorRig rig (param.sampleRate, param.preparedBlock);
    ASSERT_EQ (ProcessorTestAccess::displayInterval (rig.processor), param.interval);

    // The sides get different values, so a mix-up of left and right would fail. The input stays
    // silent, which keeps the points taken later from looking like a sentinel.
    rig.processor.waveformLeft[63].store (-1.0f);
    rig.processor.waveformRight[63].store (-2.0f);

    juce::int64 processed = 0;
    size_t next = 0;

    // Sixty intervals plus the overshoot of the last block keep the sentinel within the 64 entries
    // that are checked.
    while (processed < param.interval * 60)
    {
        const int n = param.blocks[next++ % param.blocks.size()];
        juce::AudioBuffer<float> buffer (2, n);
        buffer.clear();
        rig.process (buffer);
        processed += n;

        // Points at samples 0, interval, 2 x interval ... counted from the first processed sample.
        const auto points = (processed - 1) / param.interval + 1;
        // With an interval of 250 and blocks of 100, 300 processed samples give 299 / 250 + 1 = 2
        // points, at samples 0 and 250, and the sentinel sits at 61. The block list must not start
        // with 0, since -1 / 250 truncates to 0 and one point would be expected too early.
        const auto expectedPlace = 63 - points;

        // Comparing the two conditions checks both that the sentinel is at its place and that it
        // is nowhere else.
        for (juce::int64 k = 0; k < 64; ++k)
        {
            const auto index = static_cast<size_t> (k);
            ASSERT_EQ (rig.processor.waveformLeft[index].load() == -1.0f, k == expectedPlace) << "after " << processed << " samples, entry " << k;
            ASSERT_EQ (rig.processor.waveformRight[index].load() == -2.0f, k == expectedPlace) << "after " << processed << " samples, entry " << k;
        }
    }
}

void PrintTo (const HistoryCase& c, std::ostream* os)
{
    *os << "rate_" << testkit::numberName (c.sampleRate) << "_prepared_" << c.preparedBlock;
}

// The block lists include single samples, an empty block and sizes above the prepared one. A block
// of 2000 is longer than its interval of 1920, so it can hold two points.
INSTANTIATE_TEST_SUITE_P (Rates,
    DisplayHistory,
    ::testing::Values (HistoryCase { 6250.0, 100, { 100 }, 250 },
        HistoryCase { 44100.0, 512, { 512, 17, 1, 300 }, 1764 },
        HistoryCase { 48000.0, 480, { 480, 2000, 0, 33 }, 1920 },
        HistoryCase { 96000.0, 64, { 64 }, 3840 }),
    testkit::ByDescription());

TEST (DisplayHistory, PointsFollowTheWetEnvelope)
{
    ProcessorRig rig;
    rig.setPlainDelay();
    rig.set (kParameter_Time, 5.0f);
    rig.processor.reset();

    // Two seconds at 48000 Hz with 1920 samples per point give 50 points, in entries 14 to 63. The
    // 40 checked below leave out the first ten, which gives the delay and the envelope 0.4 s to
    // settle.
    std::vector<float> tone (96000);

    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin (2.0f * 3.14159265f * 1000.0f * static_cast<float> (i) / 48000.0f);

    rig.run ({ tone, tone }, 512);

    // 2 s of a 0.5 sine: the last 40 points show its envelope, the same on both sides.
    for (size_t k = 24; k < 64; ++k)
    {
        EXPECT_GT (rig.processor.waveformLeft[k].load(), 0.3f) << k;
        EXPECT_LT (rig.processor.waveformLeft[k].load(), 0.6f) << k;
        EXPECT_EQ (rig.processor.waveformLeft[k].load(), rig.processor.waveformRight[k].load()) << k;
    }
}

// All 256 entries are filled with non-zero values first, so the test catches a reset that clears
// too few as well as one that clears too many.
TEST (Lifecycle, ResetClearsTheFirst128HistoryEntriesOnly)
{
    ProcessorRig rig;

    for (size_t k = 0; k < 256; ++k)
    {
        rig.processor.waveformLeft[k].store (5.0f);
        rig.processor.waveformRight[k].store (6.0f);
    }

    rig.processor.reset();

    for (size_t k = 0; k < 256; ++k)
    {
        EXPECT_EQ (rig.processor.waveformLeft[k].load(), k < 128 ? 0.0f : 5.0f) << k;
        EXPECT_EQ (rig.processor.waveformRight[k].load(), k < 128 ? 0.0f : 6.0f) << k;
    }
}

TEST (Lifecycle, SmoothersGlideAfterConstructionAndPrepareButStartAtTheTargetAfterReset)
{
    // Position of the Mix smoother in the processor's array; it has to follow any change of order
    // there.
    constexpr size_t kMixSmoother = 8;
    ProcessorRig rig;
    rig.set (kParameter_Mix, 100.0f);
    const std::vector<float> input (512, 0.0f);

    rig.run ({ input, input }, 512);
    const float afterFirstBlock = ProcessorTestAccess::smoother (rig.processor, kMixSmoother).current;
    EXPECT_GT (afterFirstBlock, 0.0f); // gliding up from 0
    EXPECT_LT (afterFirstBlock, 0.5f);

    // Prepared again without a reset: the smoother must keep its value, neither falling back to 0
    // nor jumping to the target.
    rig.processor.prepareToPlay (48000.0, 512);
    rig.run ({ input, input }, 512);
    const float afterPrepare = ProcessorTestAccess::smoother (rig.processor, kMixSmoother).current;
    EXPECT_GT (afterPrepare, afterFirstBlock); // carried on from where it was
    EXPECT_LT (afterPrepare, 1.0f);

    rig.processor.reset();
    rig.run ({ input, input }, 512);
    EXPECT_EQ (ProcessorTestAccess::smoother (rig.processor, kMixSmoother).current, 1.0f);
    // The first sample of the block is already at the target, so the jump comes before rendering
    // and not somewhere within the block.
    EXPECT_EQ (ProcessorTestAccess::blockBuffer (rig.processor, 19)[0], 1.0f);
}

TEST (Lifecycle, NewPreparationStartsEveryLineFromSilence)
{
    ProcessorRig rig;
    rig.setPlainDelay();
    rig.set (kParameter_Time, 10.0f);
    // High feedback keeps echoes of the noise going, so the lines are still full when the new
    // preparation comes.
    rig.set (kParameter_Feedback, 95.0f);
    rig.processor.reset();
    rig.run ({ makeNoise (9600, 0.8f) }, 512);

    rig.processor.prepareToPlay (44100.0, 256);
    rig.processor.reset();
    // With silent input, a single leftover sample in a line would show up as a non-zero output.
    EXPECT_TRUE (allZero (rig.run ({ std::vector<float> (9600, 0.0f) }, 256)[0]));
}

TEST (Lifecycle, ProcessingAfterReleaseResourcesWorksAsBefore)
{
    auto render = [] (bool release)
    {
        ProcessorRig rig;
        rig.set (kParameter_Time, 20.0f);

        // Both renders use a fresh rig and the same noise, so the release and second preparation
        // are the only difference. The outputs must match exactly, with no tolerance.
        if (release)
        {
            rig.processor.releaseResources();
            rig.processor.prepareToPlay (48000.0, 512);
        }

        return rig.run ({ makeNoise (9600, 0.5f) }, 512);
    };

    EXPECT_EQ (render (true), render (false));
}

//==============================================================================
struct SliceCase
{
    int preparedBlock;
    int hostBlock;
    bool synced;
};

using OversizedBlocks = testkit::CaseTest<SliceCase>;

// A host block longer than the prepared size gives the same output as the host delivering it in
// prepared-size blocks, each with its own position.
TEST_P (OversizedBlocks, AreProcessedInPreparedSizeSlices)
{
    const auto param = GetParam();
    constexpr double bpm = 128.0;
    constexpr double fs = 48000.0;
    const int total = param.hostBlock * 12;
    const auto input = makeNoise (static_cast<size_t> (total), 0.5f, 7u);

    auto render = [&] (bool sliceInTheTest)
    {
        ProcessorRig rig (fs, param.preparedBlock);
        FakePlayHead playHead;
        rig.processor.setPlayHead (&playHead);
        rig.set (kParameter_Time, 15.0f);
        rig.set (kParameter_ModDepth, 80.0f);
        rig.set (kParameter_ModChaos, 60.0f);
        rig.set (kParameter_ModStereo, 45.0f);
        rig.set (kParameter_ModSync, param.synced ? 1.0f : 0.0f);
        rig.set (kParameter_TimeSync, param.synced ? 1.0f : 0.0f);

        std::srand (99u); // the chaos generator's shared random source, identical for both runs
        std::vector<float> out;

        for (int hostStart = 0; hostStart < total; hostStart += param.hostBlock)
        {
            // Song position of the host block in quarter notes. At 128 bpm and 48000 Hz one
            // quarter note is 60 x 48000 / 128 = 22500 samples.
            const double ppq = 1.5 + hostStart * bpm / (60.0 * fs);
            const int step = sliceInTheTest ? param.preparedBlock : param.hostBlock;

            for (int offset = 0; offset < param.hostBlock; offset += step)
            {
                // The last slice takes what is left: a host block of 1500 with 512 prepared
                // becomes 512, 512 and 476.
                const int n = std::min (step, param.hostBlock - offset);
                // Each slice gets the position of its own first sample. The processor must work
                // out the same positions itself when it gets the long block whole, or the synced
                // cases would differ.
                playHead.set (bpm, ppq + offset * bpm / (60.0 * fs), hostStart + offset, true);
                juce::AudioBuffer<float> buffer (2, n);
                buffer.copyFrom (0, 0, input.data() + hostStart + offset, n);
                buffer.copyFrom (1, 0, input.data() + hostStart + offset, n);
                rig.process (buffer);
                out.insert (out.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + n);
            }
        }

        return out;
    };

    EXPECT_EQ (render (false), render (true));
}

void PrintTo (const SliceCase& c, std::ostream* os)
{
    *os << "prepared_" << c.preparedBlock << "_host_" << c.hostBlock << (c.synced ? "_synced" : "_free");
}

// The sizes cover a short last slice, an exact division into 64 slices and slices of a single
// sample.
INSTANTIATE_TEST_SUITE_P (Sizes,
    OversizedBlocks,
    ::testing::Values (SliceCase { 512, 1500, false },
        SliceCase { 512, 1500, true },
        SliceCase { 64, 4096, true },
        SliceCase { 1, 37, false }),
    testkit::ByDescription());

//==============================================================================
using UnusablePreparation = testkit::CaseTest<double>;

TEST_P (UnusablePreparation, SampleRateLeavesTheEngineSilentUntilAValidPreparation)
{
    // The rig has already been prepared with a valid rate, so the silence below also shows that
    // the earlier preparation does not stay in force.
    ProcessorRig rig;
    rig.processor.prepareToPlay (GetParam(), 512);

    const auto input = makeNoise (2048, 0.5f);
    EXPECT_TRUE (allZero (rig.run ({ input, input }, 512)[0]));

    rig.processor.prepareToPlay (48000.0, 512);
    // With Mix at 0 the output must equal the input exactly, which proves that the engine runs
    // again. The reset below keeps the gain from gliding there from its old value.
    rig.set (kParameter_Mix, 0.0f);
    rig.processor.reset();
    EXPECT_EQ (rig.run ({ input, input }, 512)[0], input);
}

// 1.0e-300 and 1.0e300 are positive and finite, so a check for sign, NaN and infinity alone would
// let them through.
INSTANTIATE_TEST_SUITE_P (Rates,
    UnusablePreparation,
    ::testing::Values (0.0, -44100.0, 1.0e-300, 1.0e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()));

TEST (UnusablePreparation, NonPositiveBlockSizeStillProcessesAnyBlock)
{
    for (const int blockSize : { 0, -1, -4096 })
    {
        ProcessorRig rig (48000.0, blockSize);
        rig.set (kParameter_Mix, 0.0f);
        rig.processor.reset();

        const auto input = makeNoise (5000, 0.5f);
        EXPECT_EQ (rig.run ({ input, input }, 2500)[0], input) << blockSize;
    }
}

TEST (UnusablePreparation, ProcessingBeforeAnyPreparationIsSilent)
{
    KelmarundTemplateAudioProcessor processor;
    juce::AudioBuffer<float> buffer (2, 256);
    // Zeroes both channels before the left one gets its input.
    buffer.applyGain (0.0f);

    for (int i = 0; i < 256; ++i)
        buffer.setSample (0, i, 0.5f);

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    // The magnitude covers both channels, so the 0.5 input must be overwritten and not passed
    // through dry.
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
}

TEST (Lifecycle, EmptyBlockPublishesTheTempoAndTakesASnap)
{
    ProcessorRig rig;
    FakePlayHead playHead;
    playHead.set (90.0, 0.0, 0, false);
    rig.processor.setPlayHead (&playHead);
    // The raw value is kept because the way through the parameter's range need not return exactly
    // 80.
    const float mix = rig.set (kParameter_Mix, 80.0f);
    rig.processor.reset();

    juce::AudioBuffer<float> empty (2, 0);
    rig.process (empty);

    EXPECT_EQ (rig.processor.currentBpm.load(), 90.0f);
    // No sample was rendered, so the smoother can only be at its target if the empty block itself
    // carried out the jump that reset asked for.
    EXPECT_EQ (ProcessorTestAccess::smoother (rig.processor, 8).current, mix * 0.01f);
    EXPECT_EQ (ProcessorTestAccess::smoother (rig.processor, 8).state, -1);
}
} // namespace
