#pragma once

#include <functional>

namespace testkit
{
/** Runs the message loop (timers, async updates, change messages) for about the given time. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the condition holds or the time is up; returns whether it held.
    For waits on timers and other processes, which a loaded machine may delay. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);

/** Runs the message loop until every message posted so far has been delivered: posts one more and
    waits for it, as the queue delivers in order. Returns whether it arrived. The positive signal
    that lets a test then check that something did not happen. */
bool deliverPostedMessages();
} // namespace testkit
