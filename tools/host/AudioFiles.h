#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace brannox::host
{
/** A WAV file's samples and rate. */
struct AudioFileData
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

/** Reads a whole WAV file; false, with the reason in `error`, when it cannot. */
bool readWavFile (const juce::File& file, AudioFileData& data, juce::String& error);

/** Writes 32-bit float WAV, so a rendered file keeps every bit of the plug-in's output. */
bool writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, juce::String& error);

/** Test signals: an impulse of 1.0 at sample 0, or a sine of amplitude 0.5 from phase 0. */
juce::AudioBuffer<float> makeImpulse (int channels, int length);
juce::AudioBuffer<float> makeSine (int channels, int length, double frequency, double sampleRate);
} // namespace brannox::host
