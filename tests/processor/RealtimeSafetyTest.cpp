/*
 * Checks that the processor's audio calls stay off the heap and take no mutex. The first test
 * proves that HeapCounter counts as expected, since a counter that saw nothing would let the
 * second one pass for no reason. The second sweeps settings, block sizes and transport states for
 * each layout. Everything that may allocate, such as buffers, noise and parameter changes, is done
 * outside the counting scope.
 */
#include "HeapCounter.h"
#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

using namespace kelmarund;

// Beside the layout type, where the test framework's printer finds it.
static void PrintTo (ProcessorRig::Layout layout, std::ostream* os)
{
    *os << (layout == ProcessorRig::Layout::stereoToStereo ? "Stereo_to_stereo"
            : layout == ProcessorRig::Layout::monoToStereo ? "Mono_to_stereo"
                                                           : "Mono_to_mono");
}

namespace
{
using Layout = ProcessorRig::Layout;

TEST (HeapCounter, SeesAllocationsFreesAndLocksOfTheCountingThreadOnly)
{
    HeapCounter::clear();
    std::mutex mutex;
    {
        // Declared first and so destroyed last: the lock and the block go before it, and the
        // block's free is still counted.
        HeapCounter::Scope scope;
        auto block = std::make_unique<float[]> (100);
        std::lock_guard<std::mutex> lock (mutex);
    }

    // One allocation and one free. The mutex adds one lock below, as unlocking is not counted.
    EXPECT_EQ (HeapCounter::counts().heapCalls, 2);
    EXPECT_EQ (HeapCounter::counts().lockCalls, 1);

    HeapCounter::clear();
    auto outside = std::make_unique<int> (3);
    EXPECT_EQ (HeapCounter::counts().heapCalls, 0);
}

using RealtimeSafety = testkit::CaseTest<Layout>;

// Every setting, a Buffer change, sync on and off, transport jumps, odd and oversized blocks, no
// play head, and reset: the audio thread's calls make no heap call and take no lock.
TEST_P (RealtimeSafety, ProcessBlockAndResetNeitherAllocateNorLock)
{
    ProcessorRig rig (48000.0, 512, GetParam());
    FakePlayHead playHead;
    rig.processor.setPlayHead (&playHead);

    const int channels = std::max (rig.processor.getTotalNumInputChannels(), rig.outputs());
    // Sizes above the prepared 512 make the processor split the block, and 0 gives it nothing to
    // render.
    const int blockSizes[] = { 512, 1, 0, 300, 2048, 511 };
    std::vector<std::unique_ptr<juce::AudioBuffer<float>>> buffers;

    for (const int n : blockSizes)
    {
        // Allocated before the sweep, so that the counted scope only touches memory that already
        // exists.
        buffers.push_back (std::make_unique<juce::AudioBuffer<float>> (channels, n));
        const auto noise = makeNoise (static_cast<size_t> (n), 0.9f);

        for (int c = 0; c < channels && n > 0; ++c)
            buffers.back()->copyFrom (c, 0, noise.data(), n);
    }

    juce::MidiBuffer midi;
    HeapCounter::clear();
    juce::int64 time = 0;
    int step = 0;

    for (int buffer = 0; buffer < 6; ++buffer)
    {
        for (int quality = 0; quality < 3; ++quality)
        {
            // The two bits of sync switch Time Sync and Mod Sync separately, which gives all four
            // combinations. Step runs on through the three loops from 0 to 71 and varies the other
            // settings.
            for (int sync = 0; sync < 4; ++sync, ++step)
            {
                // Parameter changes arrive from other threads in a host: outside the counted scope.
                rig.set (kParameter_Buffer, static_cast<float> (buffer));
                rig.set (kParameter_Quality, static_cast<float> (quality));
                rig.set (kParameter_LowPass, static_cast<float> (step % 8));
                rig.set (kParameter_TimeSync, (sync & 1) != 0 ? 1.0f : 0.0f);
                rig.set (kParameter_ModSync, (sync & 2) != 0 ? 1.0f : 0.0f);
                rig.set (kParameter_TimeN, static_cast<float> (1 + step % 8));
                rig.set (kParameter_TimeD, static_cast<float> (8 + step % 57));
                rig.set (kParameter_ModRateN, static_cast<float> (1 + step % 32));
                rig.set (kParameter_ModRateD, static_cast<float> (1 + (step * 7) % 32));
                rig.set (kParameter_Time, step % 2 == 0 ? 0.1f : 1000.0f);
                rig.set (kParameter_Feedback, step % 2 == 0 ? 200.0f : -200.0f);
                rig.set (kParameter_ModDepth, step % 3 == 0 ? -100.0f : 100.0f);
                rig.set (kParameter_ModFrequency, step % 2 == 0 ? 0.01f : 10.0f);
                rig.set (kParameter_ModChaos, static_cast<float> ((step * 13) % 101));
                // Covers -180 to 180 degrees; the factor 37 spreads neighbouring steps far apart.
                rig.set (kParameter_ModStereo, static_cast<float> ((step * 37) % 361 - 180));
                rig.set (kParameter_HighPass, step % 2 == 0 ? 20.0f : 800.0f);
                rig.set (kParameter_Output, static_cast<float> ((step * 11) % 201));
                rig.set (kParameter_Mix, static_cast<float> ((step * 17) % 101));

                for (int b = 0; b < 3; ++b)
                {
                    // Buffers are processed in place and not filled again, so later rounds take
                    // earlier output as their input.
                    auto& audio = *buffers[static_cast<size_t> ((step + b) % 6)];
                    const bool playing = (step + b) % 3 != 0;
                    // Every fifth step reports a tempo of 0, which the processor must survive in
                    // the synced modes too.
                    const double bpm = step % 5 == 0 ? 0.0 : 60.0 + step;
                    playHead.hasPosition = step % 7 != 0;
                    // Every fourth step puts the song position before the start, and the third
                    // block of each step reports a time 1000 samples ahead, as if the host had
                    // jumped.
                    playHead.set (bpm, step % 4 == 0 ? -10.5 : time / 24000.0, time + (b == 2 ? 1000 : 0), playing);
                    rig.processor.setPlayHead (step % 11 == 0 ? nullptr : &playHead);

                    {
                        // Kept to the two audio calls alone; the play head is set before it opens.
                        HeapCounter::Scope scope;
                        rig.processor.processBlock (audio, midi);

                        if ((step + b) % 9 == 0)
                            rig.processor.reset();
                    }

                    time += audio.getNumSamples();
                }
            }
        }
    }

    // The totals cover all 216 blocks of the sweep, so a failure tells how many calls were made
    // but not at which step.
    EXPECT_EQ (HeapCounter::counts().heapCalls, 0);
    EXPECT_EQ (HeapCounter::counts().lockCalls, 0);
}

INSTANTIATE_TEST_SUITE_P (Layouts,
    RealtimeSafety,
    ::testing::Values (Layout::stereoToStereo, Layout::monoToStereo, Layout::monoToMono),
    testkit::ByDescription());
} // namespace
