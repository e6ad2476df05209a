#include "MessagePump.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace juce
{
// JUCE's own single step of the message loop on Linux and Windows (juce_events, in no header):
// the modal-loop helpers that would run it are compiled out.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace testkit
{
namespace
{
    /** Delivers what is waiting now; returns how many messages and events that was. */
    int dispatchWaitingMessages()
    {
        int count = 0;

        while (juce::dispatchNextMessageOnSystemQueue (true))
            ++count;

        return count;
    }
} // namespace

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    do
    {
        dispatchWaitingMessages();
        juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounterHiRes() < end);
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return condition();

        pumpMessages (1);
    }

    return true;
}

bool deliverPostedMessages (int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        // Shared, so a marker that arrives after the test has moved on writes to live memory.
        auto arrived = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([arrived]
            { arrived->store (true); });

        int delivered = 0;

        while (! arrived->load() && juce::Time::getMillisecondCounterHiRes() < end)
        {
            delivered += dispatchWaitingMessages();

            if (! arrived->load())
                juce::Thread::sleep (1);
        }

        // Only the marker: nothing that was waiting posted more.
        if (arrived->load() && delivered == 1)
            return true;
    }

    return false;
}
} // namespace testkit
