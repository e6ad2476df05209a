#include "EditorSnapshot.h"

#include "WindowCapture.h"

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
    constexpr double kPlayAfterOpenSeconds = 1.5;

    /** Plays the signal from `position` (looping) in real time for the given wall-clock time,
        dispatching the message loop in between. */
    void playWhileDispatching (PluginSession& session, const juce::AudioBuffer<float>& signal, int& position, double seconds)
    {
        const auto rate = session.getSampleRate();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::AudioBuffer<float> chunk (signal.getNumChannels(), kChunk);
        double played = 0.0;

        while (juce::Time::getMillisecondCounterHiRes() - start < seconds * 1000.0)
        {
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {
            }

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
} // namespace

juce::AudioBuffer<float> makeGatedSine (int channels, int length, double sampleRate)
{
    juce::AudioBuffer<float> buffer (channels, length);
    const auto period = juce::roundToInt (0.5 * sampleRate);
    const auto gate = juce::roundToInt (0.12 * sampleRate);

    for (int i = 0; i < length; ++i)
    {
        const auto on = (i % period) < gate;
        const auto value = on ? (float) (0.5 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / sampleRate)) : 0.0f;

        for (int c = 0; c < channels; ++c)
            buffer.setSample (c, i, value);
    }

    return buffer;
}

bool saveEditorSnapshot (PluginSession& session,
    const juce::AudioBuffer<float>& signal,
    const juce::File& pngFile,
    juce::Rectangle<int>& windowBounds,
    juce::String& error)
{
    // Fill the display's history before the window opens, then keep playing while it is open.
    session.render (signal);
    int position = 0;

    std::unique_ptr<juce::AudioProcessorEditor> editor (session.plugin().createEditorIfNeeded());

    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }

    ignoreXErrors();
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    editor->toFront (false);

    playWhileDispatching (session, signal, position, kPlayAfterOpenSeconds);

    windowBounds = editor->getBounds();
    auto* peer = editor->getPeer();
    WindowPixels pixels;
    std::string captureError;
    bool ok = false;

    if (peer == nullptr)
        error = "the editor has no window";
    else if (! captureWindow ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle(), pixels, captureError))
        error = captureError;
    else
        ok = true;

    if (ok)
    {
        juce::Image image (juce::Image::ARGB, pixels.width, pixels.height, false);

        {
            juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    data.setPixelColour (x, y, juce::Colour (pixels.argb[(size_t) (y * pixels.width + x)]));
        }

        pngFile.deleteFile();
        juce::FileOutputStream stream (pngFile);
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        {
            error = "cannot write " + pngFile.getFullPathName();
            ok = false;
        }
    }

    // Close the window the way a host does: editor first, then let the plug-in settle.
    editor.reset();

    for (int i = 0; i < 20; ++i)
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }

        juce::Thread::sleep (5);
    }

    return ok;
}
} // namespace brannox::host
