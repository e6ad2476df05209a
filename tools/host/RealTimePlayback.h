#pragma once

#include "PluginSession.h"

namespace brannox::host
{
/** Handles every message waiting in the message loop, then returns. */
void dispatchPendingMessages();

/** Plays the signal from `position` (looping) through the plug-in in real time for the given
    wall-clock time, handling the message loop in between, as a host's audio and message threads
    would. Must run on the message thread. */
void playInRealTime (PluginSession& session, const juce::AudioBuffer<float>& signal, int& position, double seconds);

/** A gated sine for the editor's display: 440 Hz at amplitude 0.5, 120 ms on, 380 ms off. */
juce::AudioBuffer<float> makeGatedSine (int channels, int length, double sampleRate);
} // namespace brannox::host
