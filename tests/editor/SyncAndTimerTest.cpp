/*
 * Checks two ways in which processor state reaches the open panel: sync parameters that swap a
 * time knob for a ratio knob, and a timer that copies the tempo and the waveform levels. Parameter
 * changes made on another thread show up only after posted messages are delivered, so the tests
 * look at the panel both before and after delivery. The timer tests pump messages until a known
 * level has been copied, and only then read the tempo texts.
 */
#include "PanelTestSupport.h"

#include "core/ParameterIds.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace kelmarund;
using paneltest::panelOf;

namespace
{
class SyncSwaps : public ::testing::Test
{
protected:
    // Sets the parameter on a separate thread and joins it. The join keeps the captured references
    // valid, and means the parameter already has its value on return while the visible swap may
    // still be waiting for the message loop.
    void setFromAnotherThread (const juce::String& id, float value)
    {
        std::thread automation ([&]
            { paneltest::setParameter (processor, id, value); });
        automation.join();
    }

    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
};
} // namespace

TEST_F (SyncSwaps, AutomationFromAnotherThreadSwapsOnlyOnceTheMessageLoopRuns)
{
    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);

    setFromAnotherThread (kParameter_TimeSync, 1.0f);

    // Nothing was touched on the automation thread.
    EXPECT_TRUE (panel.timeKnob.isVisible());
    EXPECT_FALSE (panel.timeRatioKnob.isVisible());

    ASSERT_TRUE (testkit::deliverPostedMessages());
    EXPECT_FALSE (panel.timeKnob.isVisible() || panel.timeLabel.isVisible() || panel.timeReadout.isVisible());
    EXPECT_TRUE (panel.timeRatioKnob.isVisible() && panel.timeRatioLabel.isVisible() && panel.timeTempoLabel.isVisible());
    EXPECT_TRUE (panel.modFrequencyKnob.isVisible());

    // A burst of changes between two turns of the loop: the last one wins, per switch.
    std::thread burst ([this]
        {
        // The last pass has i = 99: TimeSync gets 100 % 2 = 0 and ModSync gets 99 % 2 = 1. After
        // delivery the plain time knob and the modulation ratio knob must therefore show.
        for (int i = 0; i < 100; ++i)
        {
            paneltest::setParameter (processor, kParameter_TimeSync, (float) ((i + 1) % 2));
            paneltest::setParameter (processor, kParameter_ModSync, (float) (i % 2));
        } });
    burst.join();
    EXPECT_TRUE (panel.timeRatioKnob.isVisible());
    EXPECT_TRUE (panel.modFrequencyKnob.isVisible());

    ASSERT_TRUE (testkit::deliverPostedMessages());
    EXPECT_TRUE (panel.timeKnob.isVisible());
    EXPECT_FALSE (panel.timeRatioKnob.isVisible());
    EXPECT_TRUE (panel.modRateRatioKnob.isVisible());
    EXPECT_FALSE (panel.modFrequencyKnob.isVisible());
}

TEST_F (SyncSwaps, ALaterChangeOnTheMessageThreadWinsOverAnEarlierPostedOne)
{
    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);

    setFromAnotherThread (kParameter_TimeSync, 1.0f);
    // This runs on the test's own thread while the "on" is still pending. Applying that older
    // value at delivery would bring the ratio knob back.
    paneltest::setParameter (processor, kParameter_TimeSync, 0.0f);
    ASSERT_TRUE (testkit::deliverPostedMessages());

    EXPECT_TRUE (panel.timeKnob.isVisible());
    EXPECT_FALSE (panel.timeRatioKnob.isVisible());
}

TEST_F (SyncSwaps, ASwapPostedJustBeforeTheEditorClosesIsDropped)
{
    auto first = std::make_unique<KelmarundTemplateAudioProcessorEditor> (processor);
    setFromAnotherThread (kParameter_TimeSync, 1.0f);
    // Destroys the editor before the loop has run, so its swap is still queued.
    first.reset();

    // The next editor opens from the switch's value, then the switch goes off on the message
    // thread; the old editor's pending "on" must reach nothing.
    KelmarundTemplateAudioProcessorEditor second (processor);
    auto& panel = panelOf (second);
    // No messages have been delivered yet, so this state can only come from the parameter being
    // read during construction.
    EXPECT_TRUE (panel.timeRatioKnob.isVisible());

    paneltest::setParameter (processor, kParameter_TimeSync, 0.0f);
    ASSERT_TRUE (testkit::deliverPostedMessages());

    EXPECT_TRUE (panel.timeKnob.isVisible());
    EXPECT_FALSE (panel.timeRatioKnob.isVisible());
}

TEST (PanelTimer, TempoTextAndDisplayFollowThePublishedValues)
{
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);

    // The texts are filled by a timer tick, and none can run before messages are pumped.
    EXPECT_TRUE (panel.timeTempoLabel.getText().isEmpty());

    EXPECT_TRUE (testkit::pumpUntil ([&]
        { return panel.timeTempoLabel.getText().isNotEmpty(); }));
    EXPECT_EQ (panel.timeTempoLabel.getText(), "120.00 BPM");
    EXPECT_EQ (panel.modRateTempoLabel.getText(), "120.00 BPM");

    processor.currentBpm.store (93.456f);
    processor.waveformLeft[63].store (1.0f);
    processor.waveformRight[0].store (0.25f);
    processor.waveformLeft[200].store (0.5f);
    // The stores above all precede this pumping, so a tick that copies index 200 can also see the
    // new tempo and the other levels.
    EXPECT_TRUE (testkit::pumpUntil ([&]
        { return panel.canvas.leftLevels[200] == 0.5f; }));

    EXPECT_EQ (panel.timeTempoLabel.getText(), "93.46 BPM");
    EXPECT_EQ (panel.modRateTempoLabel.getText(), "93.46 BPM");
    EXPECT_EQ (panel.canvas.leftLevels[63], 1.0f);
    EXPECT_EQ (panel.canvas.rightLevels[0], 0.25f);
    EXPECT_EQ (panel.canvas.leftLevels[200], 0.5f);
    EXPECT_EQ (panel.canvas.leftLevels[0], 0.0f);

    // A tempo that is not a number keeps the last text.
    processor.currentBpm.store (std::numeric_limits<float>::quiet_NaN());
    // The unchanged tempo text cannot show that a tick has run, so a fresh level serves as the
    // marker.
    processor.waveformLeft[1].store (0.75f);
    EXPECT_TRUE (testkit::pumpUntil ([&]
        { return panel.canvas.leftLevels[1] == 0.75f; }));
    EXPECT_EQ (panel.timeTempoLabel.getText(), "93.46 BPM");
}

TEST (PanelTimer, ATempoOfExactlyZeroLeavesTheTempoTextsEmpty)
{
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    // Stored before the editor exists, so that no tick can see another tempo first and leave its
    // text behind.
    processor.currentBpm.store (0.0f);
    processor.waveformRight[5].store (0.5f);
    KelmarundTemplateAudioProcessorEditor editor (processor);
    auto& panel = panelOf (editor);

    // Once a tick has run, as the copied display shows.
    EXPECT_TRUE (testkit::pumpUntil ([&]
        { return panel.canvas.rightLevels[5] == 0.5f; }));
    EXPECT_TRUE (panel.timeTempoLabel.getText().isEmpty());
    EXPECT_TRUE (panel.modRateTempoLabel.getText().isEmpty());
}
