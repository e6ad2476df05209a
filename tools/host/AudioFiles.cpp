/*
 * Moves audio between WAV files and float buffers, and builds test signals in memory. The file
 * functions return false and put a message naming the file in the error string, which they leave
 * untouched on success. The signal makers depend on nothing but their arguments.
 */
#include "AudioFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace brannox::host
{
bool readWavFile (const juce::File& file, AudioFileData& data, juce::String& error)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        error = "cannot read WAV file " + file.getFullPathName();
        return false;
    }

    // Buffer sizes are int while the reader counts in 64 bits, so the check has to precede the
    // cast below.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "WAV file too long: " + file.getFullPathName();
        return false;
    }

    const auto length = (int) reader->lengthInSamples;
    data.samples.setSize ((int) reader->numChannels, length);
    data.sampleRate = reader->sampleRate;

    // On failure here the caller's data already has its new size and rate, so its contents count
    // only when the function returns true.
    if (! reader->read (&data.samples, 0, length, 0, true, true))
    {
        error = "cannot read the samples of " + file.getFullPathName();
        return false;
    }

    return true;
}

bool writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, juce::String& error)
{
    // A JUCE output stream opens an existing file at its end, so old contents would stay in front
    // of the new header.
    file.deleteFile();
    auto stream = file.createOutputStream();

    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), 32, {}, 0));

    if (writer == nullptr)
    {
        error = "cannot write WAV to " + file.getFullPathName();
        return false;
    }

    // Released only after the null check: without a writer, the unique_ptr still has to free the
    // stream.
    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
    {
        error = "writing " + file.getFullPathName() + " failed";
        return false;
    }

    return true;
}

juce::AudioBuffer<float> makeImpulse (int channels, int length)
{
    juce::AudioBuffer<float> buffer (channels, length);
    buffer.clear();

    // An empty buffer has no sample 0 to set.
    if (length > 0)
        for (int channel = 0; channel < channels; ++channel)
            buffer.setSample (channel, 0, 1.0f);

    return buffer;
}

juce::AudioBuffer<float> makeSine (int channels, int length, double frequency, double sampleRate)
{
    juce::AudioBuffer<float> buffer (channels, length);

    for (int sample = 0; sample < length; ++sample)
    {
        // The phase comes from the sample index, so no rounding error builds up. At 441 Hz and
        // 44100 Hz, sample 25 is a quarter cycle and gives 0.5.
        const auto value = (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * frequency * sample / sampleRate));

        for (int channel = 0; channel < channels; ++channel)
            buffer.setSample (channel, sample, value);
    }

    return buffer;
}
} // namespace brannox::host
