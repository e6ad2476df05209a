/*
 * Checks the link between a host parameter and one widget listener: what the attachment sends to
 * the host, what it tells the listener, and on which thread. RecordingListener keeps the calls it
 * receives, and HostRecorder keeps what the host hears. Since setListener delivers the current
 * value at once, tests that look at later calls clear the list first. Edits through the attachment
 * reach the listener before the call returns, while changes from another thread wait until
 * deliverPostedMessages runs the message queue.
 */
#include "WidgetTestSupport.h"

#include "core/ParameterIds.h"
#include "editor/ParameterAttachment.h"

#include <cmath>
#include <thread>

using namespace widgettest;
using kelmarund::Kelmarund_ParameterAttachment;

namespace
{
struct Call
{
    juce::RangedAudioParameter* parameter;
    // In the parameter's own unit, such as 480 for Time, not the normalised position.
    float value;
    bool onMessageThread;
};

struct RecordingListener : kelmarund::Kelmarund_ParameterListener
{
    std::vector<Call> calls;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override
    {
        // The thread is noted inside the callback, since it cannot be told afterwards.
        calls.push_back ({ parameter, value, juce::MessageManager::getInstance()->isThisTheMessageThread() });
    }
};

using ParameterAttachment = ProcessorTest;

TEST_F (ParameterAttachment, UnknownIdentifierStaysUnboundAndSilent)
{
    HostRecorder host (processor);
    RecordingListener listener;
    // No parameter matches this identifier, so the calls below must do nothing rather than fail.
    Kelmarund_ParameterAttachment attachment (tree, "timesync");

    attachment.setListener (&listener);
    attachment.beginGesture();
    attachment.setNormalisedValue (0.7f);
    attachment.resetToDefault();
    attachment.endGesture();
    setValue (kelmarund::kParameter_TimeSync, 1.0f);
    // Runs the queue so that a call still on its way would be seen; an empty list before this
    // point would prove little.
    ASSERT_TRUE (testkit::deliverPostedMessages());

    EXPECT_TRUE (listener.calls.empty());
    EXPECT_EQ (attachment.getParameterID(), juce::String());
    EXPECT_EQ (attachment.getNumSteps(), 0);
    // Only the test's own automation reached the host.
    ASSERT_EQ (host.events.size(), 1u) << host.describe();
    EXPECT_EQ (host.events[0].parameterID, kelmarund::kParameter_TimeSync);
}

TEST_F (ParameterAttachment, SetListenerDeliversTheCurrentValueAtOnce)
{
    setValue (kelmarund::kParameter_Time, 480.0f);
    RecordingListener listener;
    Kelmarund_ParameterAttachment attachment (tree, kelmarund::kParameter_Time);

    attachment.setListener (&listener);

    // No posted messages have been delivered yet, so the one call came from inside setListener.
    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_EQ (listener.calls[0].parameter, &parameter (kelmarund::kParameter_Time));
    EXPECT_NEAR (listener.calls[0].value, 480.0f, 1.0e-3f);
    EXPECT_EQ (attachment.getParameterID(), kelmarund::kParameter_Time);
}

struct ClampCase
{
    const char* id;
    float position;
    float expectedValue;
};

void PrintTo (const ClampCase& c, std::ostream* os)
{
    *os << c.id << " at " << c.position;
}

using AttachmentClamp = testkit::CaseTest<ClampCase, ProcessorTest>;

TEST_P (AttachmentClamp, LimitsThePositionToTheRange)
{
    const auto& c = GetParam();
    RecordingListener listener;
    Kelmarund_ParameterAttachment attachment (tree, c.id);
    attachment.setListener (&listener);
    listener.calls.clear();

    // Positions outside 0 to 1 are cut to the nearest end: on Time, 1.7 gives 1000 and -0.3 gives
    // 0.1.
    attachment.setNormalisedValue (c.position);

    EXPECT_FLOAT_EQ (parameter (c.id).convertFrom0to1 (parameter (c.id).getValue()), c.expectedValue);
    // The widget hears its own edit back before the call returns.
    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_FLOAT_EQ (listener.calls[0].value, c.expectedValue);
}

// Each case must end on a value other than the one the parameter starts with, since an unchanged
// value sends nothing and the listener would get no call. Buffer starts at its last choice, so an
// upper case for it would fail.
INSTANTIATE_TEST_SUITE_P (Ends, AttachmentClamp, ::testing::Values (ClampCase { "Time", 1.7f, 1000.0f }, ClampCase { "Time", -0.3f, 0.1f }, ClampCase { "Feedback", 1.7f, 200.0f }, ClampCase { "Feedback", -0.3f, -200.0f }, ClampCase { "TimeNumerator", 1.7f, 8.0f }, ClampCase { "TimeNumerator", -0.3f, 1.0f }, ClampCase { "Buffer", -0.3f, 0.0f }, ClampCase { "Quality", 1.7f, 2.0f }), testkit::ByDescription());

TEST_F (ParameterAttachment, PositionThatSnapsToTheCurrentValueSendsNothing)
{
    RecordingListener listener;
    Kelmarund_ParameterAttachment numerator (tree, kelmarund::kParameter_TimeN);
    Kelmarund_ParameterAttachment buffer (tree, kelmarund::kParameter_Buffer);
    numerator.setListener (&listener);
    buffer.setListener (&listener);
    listener.calls.clear();
    HostRecorder host (processor);

    // TimeNumerator 1..8 stands at 2 (position 1/7); Buffer at its last choice.
    numerator.setNormalisedValue (1.0f / 7.0f + 0.05f);
    // One step is 1/7, about 0.143, and 0.05 is less than half of that. On the scale from 0 to 7
    // the two positions are 1.35 and 0.65, and both round to 1, which is the value 2.
    numerator.setNormalisedValue (1.0f / 7.0f - 0.05f);
    buffer.setNormalisedValue (0.95f);
    // Both parameters already stand at their defaults, so a reset is no change either.
    numerator.resetToDefault();
    buffer.resetToDefault();

    EXPECT_TRUE (host.events.empty()) << host.describe();
    EXPECT_TRUE (listener.calls.empty());
}

TEST_F (ParameterAttachment, ValueEqualWithinRoundingSendsNothing)
{
    // Find a position whose neighbouring float gives a value one rounding step away: JUCE's own
    // exact comparison would send that to the host as a change.
    auto& time = parameter (kelmarund::kParameter_Time);
    const auto& range = time.getNormalisableRange();
    // Negative means nothing found yet; the loop runs only while it stays so.
    float position = -1.0f;
    float neighbour = 0.0f;

    for (int i = 1; i < 2000 && position < 0.0f; ++i)
    {
        const auto p = (float) i / 2000.0f;
        const auto n = std::nextafter (p, 1.0f);
        // The hit must be the last write to the parameter. The loop stops there and leaves it at
        // p, right beside the neighbour that is sent afterwards.
        time.setValueNotifyingHost (p);
        const auto current = time.getValue();
        // The position the neighbour would end up as, after conversion to a value, snapping and
        // conversion back.
        const auto next = time.convertTo0to1 (range.snapToLegalValue (range.convertFrom0to1 (n)));

        // The two must differ, but by no more than one float epsilon of the larger.
        if (next != current && std::abs (next - current) <= 1.1920929e-7f * std::max (next, current))
        {
            position = p;
            neighbour = n;
        }
    }

    ASSERT_GE (position, 0.0f) << "no position found whose neighbour differs only by rounding";

    Kelmarund_ParameterAttachment attachment (tree, kelmarund::kParameter_Time);
    // Attached after the search, whose own writes would otherwise fill the list.
    HostRecorder host (processor);
    attachment.setNormalisedValue (neighbour);

    EXPECT_TRUE (host.events.empty()) << host.describe();
}

TEST_F (ParameterAttachment, ChangesFromAnotherThreadArriveOnceWithTheLastValue)
{
    RecordingListener listener;
    Kelmarund_ParameterAttachment attachment (tree, kelmarund::kParameter_Mix);
    attachment.setListener (&listener);
    listener.calls.clear();

    std::thread automation ([this]
        {
        for (int i = 1; i <= 10; ++i)
            setValue (kelmarund::kParameter_Mix, (float) i * 5.0f); });
    // The join ends the other thread before the list is read, so the test needs no lock of its
    // own.
    automation.join();

    EXPECT_TRUE (listener.calls.empty()) << "delivered on the automation thread";

    ASSERT_TRUE (testkit::deliverPostedMessages());

    // The ten changes, 5 up to 50, collapse into one call that carries the last value.
    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_FLOAT_EQ (listener.calls[0].value, 50.0f);
    EXPECT_TRUE (listener.calls[0].onMessageThread);
}

TEST_F (ParameterAttachment, NothingArrivesAfterTheAttachmentIsGone)
{
    // Declared outside the block so that it outlives the attachment; a late call would then be
    // recorded instead of reaching a dead object.
    RecordingListener listener;
    {
        Kelmarund_ParameterAttachment attachment (tree, kelmarund::kParameter_Mix);
        attachment.setListener (&listener);
        listener.calls.clear();

        std::thread automation ([this]
            { setValue (kelmarund::kParameter_Mix, 80.0f); });
        // The change has been made but not delivered, and the attachment is destroyed at the end
        // of this block, before the queue runs.
        automation.join();
    }

    ASSERT_TRUE (testkit::deliverPostedMessages());

    EXPECT_TRUE (listener.calls.empty());
}

TEST_F (ParameterAttachment, GesturesReachTheHost)
{
    Kelmarund_ParameterAttachment attachment (tree, kelmarund::kParameter_Output);
    HostRecorder host (processor);

    attachment.beginGesture();
    attachment.setNormalisedValue (0.25f);
    attachment.endGesture();

    ASSERT_EQ (host.events.size(), 3u) << host.describe();
    EXPECT_EQ (host.events[0].kind, HostEvent::Kind::begin);
    EXPECT_EQ (host.events[1].kind, HostEvent::Kind::value);
    EXPECT_FLOAT_EQ (host.events[1].normalisedValue, 0.25f);
    EXPECT_EQ (host.events[2].kind, HostEvent::Kind::end);
    EXPECT_EQ (host.events[2].parameterID, kelmarund::kParameter_Output);
}
} // namespace
