#include "PanelTestSupport.h"

#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <thread>

using namespace kelmarund;

namespace
{
size_t bytesInUse()
{
    return mallinfo2().uordblks;
}

/** Runs the processor's blocks on its own thread, as a host's audio thread would, and automates
    "TimeSync" from there now and then. */
class AudioThread
{
public:
    explicit AudioThread (KelmarundTemplateAudioProcessor& p)
        : processor (p)
    {
        processor.setPlayConfigDetails (2, 2, 48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        thread = std::thread ([this]
            { run(); });
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
        processor.releaseResources();
    }

    int blocks() const { return blockCount.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        auto* timeSync = processor.getValueTreeState().getParameter (kParameter_TimeSync);

        for (int n = 0; running; ++n)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (c, i, 0.25f * std::sin ((float) (n * 256 + i) * 0.05f));

            processor.processBlock (buffer, midi);

            if (n % 64 == 0)
                timeSync->setValueNotifyingHost ((n / 64) % 2 == 0 ? 1.0f : 0.0f);

            blockCount = n + 1;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    }

    KelmarundTemplateAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::atomic<int> blockCount { 0 };
    std::thread thread;
};
} // namespace

TEST (EditorLifetime, FiftyOpensAndClosesInOneInstanceLeaveNothingBehind)
{
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    AudioThread audio (processor);

    // The first editors fill JUCE's caches (fonts, timer thread, look-and-feel).
    for (int i = 0; i < 3; ++i)
    {
        KelmarundTemplateAudioProcessorEditor editor (processor);
        testkit::pumpMessages (20);
    }

    testkit::pumpMessages (50);
    const auto before = bytesInUse();
    size_t oneEditor = 0;
    const auto blocksBefore = audio.blocks();

    for (int i = 0; i < 50; ++i)
    {
        auto editor = std::make_unique<KelmarundTemplateAudioProcessorEditor> (processor);
        oneEditor = std::max (oneEditor, bytesInUse() - std::min (bytesInUse(), before));
        testkit::pumpMessages (5);
        editor.reset();
        testkit::pumpMessages (2);
    }

    testkit::pumpMessages (50);
    const auto after = bytesInUse();

    // Less than one editor's worth of memory may stay (allocator and cache noise), not fifty.
    // Under valgrind the allocator reports nothing; valgrind's own leak check stands in.
    if (before > 0)
    {
        ASSERT_GT (oneEditor, 0u);
        EXPECT_LT (after, before + oneEditor) << "before " << before << ", after " << after << ", one editor " << oneEditor;
    }

    // The audio kept running while editors came and went.
    EXPECT_GT (audio.blocks(), blocksBefore + 50);
}
