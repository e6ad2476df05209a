/*
 * Takes a picture of a plug-in's editor while audio runs through it. The signal is rendered once
 * in full, the editor is opened, and the same signal then plays in real time before the window's
 * pixels are read, copied into an image and written as a PNG. Failures after the editor has opened
 * set the error and fall through to the shared close at the end.
 */
#include "EditorSnapshot.h"

#include "EditorWindow.h"
#include "RealTimePlayback.h"
#include "WindowCapture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brannox::host
{
namespace
{
    constexpr double kPlayAfterOpenSeconds = 1.5;
} // namespace

bool saveEditorSnapshot (PluginSession& session,
    const juce::AudioBuffer<float>& signal,
    const juce::File& pngFile,
    juce::Rectangle<int>& windowBounds,
    juce::String& error)
{
    // Fill the display's history before the window opens, then keep playing while it is open.
    session.render (signal);
    int position = 0;

    auto editor = openEditorWindow (session);

    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }

    playInRealTime (session, signal, position, kPlayAfterOpenSeconds);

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

            // Pixels are packed row by row: with a width of 4, the pixel at x 1, y 2 is element 9.
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    data.setPixelColour (x, y, juce::Colour (pixels.argb[(size_t) (y * pixels.width + x)]));
        }

        // JUCE's FileOutputStream appends to an existing file, so an old picture would stay in
        // front of the new one.
        pngFile.deleteFile();
        juce::FileOutputStream stream (pngFile);
        juce::PNGImageFormat png;

        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        {
            error = "cannot write " + pngFile.getFullPathName();
            ok = false;
        }
    }

    closeEditorWindow (editor);
    return ok;
}
} // namespace brannox::host
