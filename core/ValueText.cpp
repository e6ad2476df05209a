/*
 * Turns parameter values into display text, with the unit where there is one. Each function works
 * from its value alone and ignores the length limit; most go through a shared helper that fixes
 * the decimals, some by way of another that adds the sign.
 */
#include "ValueText.h"

#include <cmath>

namespace kelmarund
{
namespace
{
    juce::String decimals (float value, int count)
    {
        return juce::String ((double) value, count);
    }

    juce::String withSignPrefix (float value, int count, const char* unit)
    {
        // The magnitude is formatted without its own minus so that the sign can stand apart: -6
        // becomes "- 6.0 dB", and zero gets no sign.
        const auto text = decimals (std::abs (value), count) + unit;

        if (value < 0.0f)
            return "- " + text;

        if (value > 0.0f)
            return "+ " + text;

        return text;
    }
} // namespace

juce::String createTextValue (float value, int)
{
    // The cast drops the fraction towards zero, so 2.9 gives 2.
    return juce::String ((int) value);
}

juce::String createDecibelValue (float value, int)
{
    return withSignPrefix (value, 1, " dB");
}

juce::String createDegreeValue (float value, int)
{
    return decimals (std::abs (value), 1) + " deg";
}

juce::String createBipolarDegreeValue (float value, int)
{
    const float magnitude = std::abs (value);
    auto text = decimals (magnitude, 2);
    // These digits are cut, not rounded: 12.34 loses one character and shows 12.3, while 25.67
    // loses three, the point included, and shows 25.
    text = text.dropLastCharacters (magnitude < 20.0f ? 1 : 3);

    if (value > 0.0f)
        return "+ " + text + " deg";

    if (value < 0.0f)
        return "- " + text + " deg";

    return "0.0 deg";
}

juce::String createHzValue (float value, int)
{
    const int count = value < 10.0f ? 2 : 1;

    if (value >= 1000.0f)
        return decimals (value * 0.001f, 2) + " kHz";

    return decimals (value, count) + " Hz";
}

juce::String createBipolarHzValue (float value, int)
{
    return withSignPrefix (value, 2, " Hz");
}

juce::String createMillisecondValue (float value, int)
{
    auto text = decimals (value, 1);

    // From 50 ms on the decimal is cut off, not rounded away.
    if (value >= 50.0f)
        text = text.dropLastCharacters (2);

    return text + " ms";
}

juce::String createPercentValue (float value, int)
{
    return decimals (value, 1) + " %";
}

juce::String createBipolarPercentValue (float value, int)
{
    return withSignPrefix (value, 1, " %");
}

juce::String createSpeedValue (float value, int)
{
    const auto text = decimals (std::abs (value), 2);

    if (value < 0.0f)
        return text + " rev";

    if (value > 0.0f)
        return text + " fwd";

    return "stop";
}

juce::String createInterpolationValue (float value, int)
{
    // The comparisons are exact, so a value between the steps gives an empty text.
    if (value == 0.0f)
        return "Lo-Fi";

    if (value == 1.0f)
        return "Vintage";

    if (value == 2.0f)
        return "Modern";

    return {};
}
} // namespace kelmarund
