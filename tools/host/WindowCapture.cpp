/*
 * Copies a window's pixels through a separate X connection opened for each capture. The server's
 * image is converted pixel by pixel into opaque ARGB using the colour masks it carries. The output
 * is written only once an image has arrived, so a failed capture leaves the caller's pixels as
 * they were.
 */
#include "WindowCapture.h"

// Kept apart from JUCE's headers: Xlib's macros (None, Bool, Status) clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace brannox::host
{
void ignoreXErrors()
{
    // The handler is process-wide, covering every X connection. With it installed before a
    // capture, a refused request returns a failure value that the error branches can report.
    XSetErrorHandler ([] (Display*, XErrorEvent*) -> int
        { return 0; });
}

bool captureWindow (unsigned long windowId, WindowPixels& pixels, std::string& error)
{
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        error = "no X display to read the window from";
        return false;
    }

    XSync (display, False);
    XWindowAttributes attributes {};
    bool ok = false;

    if (XGetWindowAttributes (display, (::Window) windowId, &attributes) == 0)
    {
        error = "the editor's window cannot be read";
    }
    else if (XImage* image = XGetImage (display, (::Window) windowId, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes, ZPixmap))
    {
        pixels.width = attributes.width;
        pixels.height = attributes.height;
        pixels.argb.resize ((size_t) pixels.width * (size_t) pixels.height);

        // The visual's masks say where red, green and blue sit in a pixel value.
        const auto channel = [] (unsigned long value, unsigned long mask) -> std::uint32_t
        {
            // An empty mask has no set bit, so the search below would never end and the division
            // would be by zero.
            if (mask == 0)
                return 0;

            int shift = 0;

            while (((mask >> shift) & 1u) == 0)
                ++shift;

            // Scales the field to 0..255 whatever its width: mask 0xf800 gives shift 11 and bits
            // 31, so a level of 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
            const auto bits = mask >> shift;
            const auto level = (value & mask) >> shift;
            return (std::uint32_t) ((level * 255u) / bits);
        };

        for (int y = 0; y < pixels.height; ++y)
        {
            for (int x = 0; x < pixels.width; ++x)
            {
                const auto value = XGetPixel (image, x, y);
                pixels.argb[(size_t) y * (size_t) pixels.width + (size_t) x] = 0xff000000u | (channel (value, image->red_mask) << 16) | (channel (value, image->green_mask) << 8) | channel (value, image->blue_mask);
            }
        }

        XDestroyImage (image);
        ok = true;
    }
    else
    {
        error = "the X server gave no image of the editor's window";
    }

    XCloseDisplay (display);
    return ok;
}
} // namespace brannox::host
