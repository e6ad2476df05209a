#pragma once

#include <functional>

namespace testkit
{
/** Runs the message loop (timers, async updates, change messages) for about the given time. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the condition holds or the time is up; returns whether it held.
    For waits on timers and other processes, which a loaded machine may delay. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);

/** Runs the message loop until every message posted so far has been delivered, and those their
    delivery posted in turn: posts a marker and waits for it, as the queue delivers in order, until
    a marker arrives with nothing else before it. Returns whether that happened in time. The
    positive signal that lets a test then check that something did not happen. */
bool deliverPostedMessages (int timeoutMilliseconds = 5000);
} // namespace testkit
