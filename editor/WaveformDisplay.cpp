#include "WaveformDisplay.h"

#include "Colours.h"

#include <cmath>

namespace kelmarund
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;

    // Vertical bars whose tops trace a sin² hump: 1 pixel long at the ends, up to y = 3 in the middle.
    void addBars (juce::Path& path, float w, float h, float step)
    {
        for (float x = 2.0f; x <= w; x += step)
        {
            const auto s = std::sin ((float) ((double) (x - 2.0f) * kPi / (double) (w - 4.0f)));
            path.startNewSubPath (x, h - 4.0f);
            path.lineTo (x, 3.0f + (1.0f - s * s) * (h - 8.0f));
        }
    }

    // An upside-down sinc with its peak at w / 2 + 0.5 and about five side lobes each side.
    void addSinc (juce::Path& path, float w, float h)
    {
        for (float x = 2.0f; x <= w; x += 0.5f)
        {
            const auto t = (float) ((double) (x - 2.5f - (w - 4.0f) / 2.0f) * (10.0 * kPi) / (double) (w - 4.0f));
            const auto y = (t == 0.0f) ? 1.0f : 1.0f + (1.0f - std::sin (t) / t) * (h - 6.0f);

            if (x == 2.0f)
                path.startNewSubPath (x, y);
            else
                path.lineTo (x, y);
        }
    }
} // namespace

void Kelmarund_Waveform::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (findColour (displayColourId));

    if (w < 2.0f)
        return;

    juce::Path path;

    switch (choiceIndex)
    {
        case 0: addBars (path, w, h, 6.0f); break;
        case 1: addBars (path, w, h, 3.0f); break;
        case 2: addSinc (path, w, h); break;
        default: return;
    }

    g.strokePath (path, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace kelmarund
