/*
 * Loud noise followed by long silence is run through the processor while subnormal handling is
 * switched off in the calling thread's SSE control register. After each block the register must
 * read as before and the output must hold no subnormal number; once the tail is over, the internal
 * buffers, LFO stages and envelopes are checked as well. A second test starts with the flush bits
 * already on and expects them to stay on.
 */
#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <xmmintrin.h>

using namespace kelmarund;

namespace
{
// Bits of the SSE control register: the first turns subnormal results into zero, the second reads
// subnormal operands as zero.
constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;

bool isSubnormal (float v)
{
    return std::fpclassify (v) == FP_SUBNORMAL;
}

struct TailCase
{
    int quality;
    float feedback; // percent
};

using DenormalTail = testkit::CaseTest<TailCase>;

// A long silent tail after loud input decays towards the denormal range; inside processBlock
// every result is flushed, and the caller's floating-point mode comes back unchanged.
TEST_P (DenormalTail, NoDenormalsReachTheOutputOrTheState)
{
    const auto [quality, feedback] = GetParam();
    ProcessorRig rig;
    rig.set (kParameter_Quality, static_cast<float> (quality));
    rig.set (kParameter_Feedback, feedback);
    rig.set (kParameter_Time, 10.0f);
    rig.set (kParameter_Buffer, 2.0f);
    rig.set (kParameter_ModDepth, 30.0f);
    rig.set (kParameter_Mix, 100.0f);

    // Both bits are cleared first. Had they been on already, the caller's mode could have done the
    // flushing and the test would prove nothing about processBlock.
    const unsigned callerMode = _mm_getcsr() & ~(kFlushToZero | kDenormalsAreZero);
    _mm_setcsr (callerMode);

    const auto loud = makeNoise (48000, 1.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    // Starts high so that the decay check cannot pass on a value that was never written.
    float lastTailSample = 1.0f;

    for (int block = 0; block < 94 * 10; ++block) // 1 s loud, then 9 s of silence
    {
        // The buffer is processed in place and holds the last output, so silence has to be written
        // anew for each block.
        buffer.clear();

        // 93 blocks use 47616 of the 48000 noise samples; a 94th would read past the end.
        if (block < 93)
        {
            buffer.copyFrom (0, 0, loud.data() + block * 512, 512);
            buffer.copyFrom (1, 0, loud.data() + block * 512, 512);
        }

        rig.process (buffer);
        ASSERT_EQ (_mm_getcsr(), callerMode) << "block " << block;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_FALSE (isSubnormal (buffer.getSample (c, i))) << "block " << block;

        lastTailSample = buffer.getSample (0, 511);
    }

    const auto& p = rig.processor;

    // These still hold what the last block left, so they show subnormals that a later stage might
    // have hidden from the output.
    for (int b = 0; b < ProcessorTestAccess::numBlockBuffers(); ++b)
        for (int i = 0; i < 512; ++i)
            ASSERT_FALSE (isSubnormal (ProcessorTestAccess::blockBuffer (p, static_cast<size_t> (b))[i])) << "buffer " << b;

    for (const auto* lfo : { &ProcessorTestAccess::lfoLeft (p), &ProcessorTestAccess::lfoRight (p) })
    {
        EXPECT_FALSE (isSubnormal (lfo->stage1));
        EXPECT_FALSE (isSubnormal (lfo->stage2));
    }

    EXPECT_FALSE (isSubnormal (ProcessorTestAccess::envelopeLeft (p).envelope));
    EXPECT_FALSE (isSubnormal (ProcessorTestAccess::envelopeRight (p).envelope));

    for (size_t k = 0; k < 64; ++k)
        EXPECT_FALSE (isSubnormal (p.waveformLeft[k].load()));

    // Below 100 % each pass through the loop comes back weaker, so the tail has to die away. At
    // 200 % it sustains itself and only a bound can be asked for.
    if (std::abs (feedback) < 100.0f)
    {
        // Decayed by more than 600 dB; what is left is a normal number or zero, never a denormal.
        EXPECT_LT (std::abs (lastTailSample), 1.0e-30f);
        EXPECT_LT (ProcessorTestAccess::envelopeLeft (p).envelope, 1.0e-30f);
    }
    else
    {
        EXPECT_TRUE (std::isfinite (lastTailSample)); // the limiter holds the self-oscillation
        EXPECT_LT (std::abs (lastTailSample), 4.0f);
    }
}

void PrintTo (const TailCase& c, std::ostream* os)
{
    const char* const qualities[] = { "Vintage", "Modern", "Ideal" };
    *os << qualities[c.quality] << "_feedback_" << testkit::numberName (c.feedback);
}

INSTANTIATE_TEST_SUITE_P (QualitiesAndFeedback,
    DenormalTail,
    ::testing::Values (TailCase { 0, 200.0f },
        TailCase { 1, 200.0f },
        TailCase { 2, 200.0f },
        TailCase { 0, -200.0f },
        TailCase { 1, -200.0f },
        TailCase { 2, -200.0f },
        TailCase { 0, 50.0f },
        TailCase { 1, -50.0f },
        TailCase { 2, 50.0f }),
    testkit::ByDescription());

TEST (DenormalMode, FlushModeTheHostSetIsKept)
{
    ProcessorRig rig;
    const unsigned hostMode = _mm_getcsr() | kFlushToZero | kDenormalsAreZero;
    _mm_setcsr (hostMode);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    rig.process (buffer);

    EXPECT_EQ (_mm_getcsr(), hostMode);
    // Clears the bits for whatever runs next on this thread. The check above does not abort, so
    // this is reached even when it fails.
    _mm_setcsr (hostMode & ~(kFlushToZero | kDenormalsAreZero));
}
} // namespace
