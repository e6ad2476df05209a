#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brannox::host
{
/** What a window (X or, on Windows, GDI) shows on screen, child windows included, as 0xAARRGGBB pixels row by row. */
struct WindowPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

/** Lets the process survive X protocol errors, as JUCE's own handler does. On a bare X server with
    no window manager some window-manager atoms are missing, and setting them fails harmlessly;
    Xlib's default handler would end the process. */
void ignoreXErrors();

/** Reads the window's contents from the X server named by DISPLAY. False, with the reason in
    `error`, when there is no display or the window cannot be read. */
bool captureWindow (unsigned long windowId, WindowPixels& pixels, std::string& error);
} // namespace brannox::host
