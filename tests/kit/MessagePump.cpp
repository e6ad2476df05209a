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
void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    do
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }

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

bool deliverPostedMessages()
{
    // Shared, so a marker that arrives after a timeout writes to live memory.
    auto arrived = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([arrived]
        { arrived->store (true); });
    return pumpUntil ([arrived]
        { return arrived->load(); });
}
} // namespace testkit
