/*
 * Copies a window's client area through GDI into a bitmap whose memory the program can read
 * directly. The pixels are then moved into the caller's buffer with alpha set to opaque. That
 * buffer is touched only after the copy succeeds, and the GDI objects are released on the failure
 * paths too.
 */
#include "WindowCapture.h"

// Kept apart from JUCE's headers, as the X11 version is.
#include <windows.h>

namespace brannox::host
{
void ignoreXErrors()
{
    // No X connection of our own on Windows.
}

bool captureWindow (unsigned long windowId, WindowPixels& pixels, std::string& error)
{
    // Window handles carry only 32 significant bits, so an unsigned long holds one even in a
    // 64-bit process.
    const auto window = reinterpret_cast<HWND> (static_cast<std::uintptr_t> (windowId));
    RECT client {};

    if (! IsWindow (window) || ! GetClientRect (window, &client))
    {
        error = "the editor's window cannot be read";
        return false;
    }

    const int width = (int) (client.right - client.left);
    const int height = (int) (client.bottom - client.top);
    HDC windowDc = GetDC (window);

    if (windowDc == nullptr || width <= 0 || height <= 0)
    {
        if (windowDc != nullptr)
            ReleaseDC (window, windowDc);

        error = "the editor's window has no area to read";
        return false;
    }

    // A top-down 32-bit DIB: pixels come out row by row as B, G, R, unused.
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height asks for the top row first; a positive one would deliver the image
    // upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    HDC memoryDc = CreateCompatibleDC (windowDc);
    HBITMAP bitmap = CreateDIBSection (windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;

    if (memoryDc != nullptr && bitmap != nullptr && bits != nullptr)
    {
        auto previous = SelectObject (memoryDc, bitmap);

        if (BitBlt (memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY))
        {
            // GDI may batch drawing calls, so the copy must be flushed before bits is read
            // directly.
            GdiFlush();
            pixels.width = width;
            pixels.height = height;
            pixels.argb.resize ((size_t) width * (size_t) height);

            const auto* source = static_cast<const std::uint32_t*> (bits);

            // One flat index suffices because 32-bit rows have no padding. Bytes 10 20 30 00 (hex)
            // read as 0x00302010 and become 0xff302010.
            for (size_t i = 0; i < pixels.argb.size(); ++i)
                pixels.argb[i] = 0xff000000u | (source[i] & 0x00ffffffu);

            ok = true;
        }
        else
        {
            error = "the editor's window could not be copied";
        }

        // The bitmap must be deselected before DeleteObject can free it, and bits becomes invalid
        // with it.
        SelectObject (memoryDc, previous);
    }
    else
    {
        error = "no bitmap for the editor's window";
    }

    if (bitmap != nullptr)
        DeleteObject (bitmap);
    if (memoryDc != nullptr)
        DeleteDC (memoryDc);
    ReleaseDC (window, windowDc);
    return ok;
}
} // namespace brannox::host
