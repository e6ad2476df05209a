/*
 * Drives a plug-in at wall-clock pace from one thread, so message handling and audio take turns.
 * The playback loop empties the message queue, then either renders a chunk that has fallen due or
 * sleeps briefly. A separate generator builds a signal of tone bursts.
 */
#include "RealTimePlayback.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// One step of JUCE's Linux message loop (the modal-loop helpers are compiled out).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace brannox::host
{
namespace
{
    constexpr int kChunk = 512;
} // namespace

void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// On entry position must be a valid index into a non-empty signal; it is left at the next unplayed
// sample, so another call carries on from there.
void playInRealTime (PluginSession& session, const juce::AudioBuffer<float>& signal, int& position, double seconds)
{
    const auto rate = session.getSampleRate();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::AudioBuffer<float> chunk (signal.getNumChannels(), kChunk);
    double played = 0.0;

    while (juce::Time::getMillisecondCounterHiRes() - start < seconds * 1000.0)
    {
        dispatchPendingMessages();

        // A chunk is due once the clock reaches the end of the audio rendered so far; at 48000 Hz
        // each adds about 10.7 ms. After a stall, chunks follow without sleeping until played
        // catches up. The length test keeps the modulo below from dividing by zero.
        if (signal.getNumSamples() > 0 && played * 1000.0 <= juce::Time::getMillisecondCounterHiRes() - start)
        {
            for (int i = 0; i < kChunk; ++i, position = (position + 1) % signal.getNumSamples())
                for (int c = 0; c < signal.getNumChannels(); ++c)
                    chunk.setSample (c, i, signal.getSample (c, position));

            session.render (chunk);
            played += kChunk / rate;
        }
        else
        {
            juce::Thread::sleep (1);
        }
    }
}

juce::AudioBuffer<float> makeGatedSine (int channels, int length, double sampleRate)
{
    juce::AudioBuffer<float> buffer (channels, length);
    const auto period = juce::roundToInt (0.5 * sampleRate);
    const auto gate = juce::roundToInt (0.12 * sampleRate);

    for (int i = 0; i < length; ++i)
    {
        // At 48000 Hz the period is 24000 samples and the gate 5760: sample 24100 leaves 100 and
        // sounds, sample 6000 is silent.
        const auto on = (i % period) < gate;
        const auto value = on ? (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / sampleRate)) : 0.0f;

        for (int c = 0; c < channels; ++c)
            buffer.setSample (c, i, value);
    }

    return buffer;
}
} // namespace brannox::host
