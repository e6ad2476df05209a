/*
 * Checks the texts shown for parameter values, one table row per function and value. Each row of
 * kCases becomes its own test, which calls the function through a pointer and compares the whole
 * text, including spaces and unit. Much of the table sits just beside a limit, because the number
 * of decimals, the unit and the sign each depend on the value in a different way. A new text
 * function needs only new rows.
 */
#include "core/ValueText.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

using namespace kelmarund;

namespace
{
using TextFunction = juce::String (*) (float, int);

// One call and its expected text. The function is stored twice, as a pointer to call and as a
// name, because a pointer cannot print its own name.
struct TextCase
{
    const char* function;
    TextFunction text;
    // The format follows the value before rounding: 9.996 Hz still counts as below 10 and keeps
    // two decimals, giving "10.00 Hz", while 10 gives "10.0 Hz". In the same way 999.96 becomes
    // "1000.0 Hz" and only 1000 switches to kHz.
    float value;
    // Some texts are rounded first and cut afterwards. Milliseconds from 50 up round to one
    // decimal and then drop it: 123.94 gives 123, but 123.96 becomes 124.0 and gives 124. Bipolar
    // degrees below 20 round to two decimals and drop the last: 5.27 gives 5.2, 5.299 gives 5.3.
    // The sign comes from the value, not from the rounded digits, so 0.01 reads "+ 0.0 %", while 0
    // and -0 have no sign.
    const char* expected;
};

// Puts the function name and value into a failure message, which identifies the row.
void PrintTo (const TextCase& c, std::ostream* os)
{
    *os << c.function << " (" << c.value << ")";
}

// Every value-to-text function, at the values where rounding, the unit switch, the cut decimals
// or the sign prefix change the text.
const TextCase kCases[] = {
    { "text", createTextValue, 2.9f, "2" },
    { "text", createTextValue, -2.9f, "-2" },
    { "text", createTextValue, 16.0f, "16" },

    { "hz", createHzValue, 0.01f, "0.01 Hz" },
    { "hz", createHzValue, 9.99f, "9.99 Hz" },
    { "hz", createHzValue, 9.996f, "10.00 Hz" },
    { "hz", createHzValue, 10.0f, "10.0 Hz" },
    { "hz", createHzValue, 20.0f, "20.0 Hz" },
    { "hz", createHzValue, 999.9f, "999.9 Hz" },
    { "hz", createHzValue, 999.96f, "1000.0 Hz" },
    { "hz", createHzValue, 1000.0f, "1.00 kHz" },
    { "hz", createHzValue, 1250.0f, "1.25 kHz" },
    { "hz", createHzValue, -5.0f, "-5.00 Hz" },
    { "hz", createHzValue, -0.001f, "-0.00 Hz" },

    { "ms", createMillisecondValue, 0.1f, "0.1 ms" },
    { "ms", createMillisecondValue, 49.94f, "49.9 ms" },
    { "ms", createMillisecondValue, 49.96f, "50.0 ms" },
    { "ms", createMillisecondValue, 50.0f, "50 ms" },
    { "ms", createMillisecondValue, 123.94f, "123 ms" },
    { "ms", createMillisecondValue, 123.96f, "124 ms" },
    { "ms", createMillisecondValue, 250.0f, "250 ms" },
    { "ms", createMillisecondValue, 1000.0f, "1000 ms" },

    { "percent", createPercentValue, 35.0f, "35.0 %" },
    { "percent", createPercentValue, 0.0f, "0.0 %" },
    { "percent", createPercentValue, 200.0f, "200.0 %" },
    { "percent", createPercentValue, -0.01f, "-0.0 %" },
    { "percent", createPercentValue, 99.96f, "100.0 %" },

    { "bipolarPercent", createBipolarPercentValue, 70.0f, "+ 70.0 %" },
    { "bipolarPercent", createBipolarPercentValue, -200.0f, "- 200.0 %" },
    { "bipolarPercent", createBipolarPercentValue, 0.0f, "0.0 %" },
    { "bipolarPercent", createBipolarPercentValue, -0.0f, "0.0 %" },
    { "bipolarPercent", createBipolarPercentValue, 0.01f, "+ 0.0 %" },
    { "bipolarPercent", createBipolarPercentValue, -0.04f, "- 0.0 %" },

    { "bipolarHz", createBipolarHzValue, 1.25f, "+ 1.25 Hz" },
    { "bipolarHz", createBipolarHzValue, -0.5f, "- 0.50 Hz" },
    { "bipolarHz", createBipolarHzValue, 0.0f, "0.00 Hz" },

    { "decibel", createDecibelValue, 6.0f, "+ 6.0 dB" },
    { "decibel", createDecibelValue, -12.5f, "- 12.5 dB" },
    { "decibel", createDecibelValue, 0.0f, "0.0 dB" },

    { "degree", createDegreeValue, 45.0f, "45.0 deg" },
    { "degree", createDegreeValue, -45.0f, "45.0 deg" },

    { "bipolarDegree", createBipolarDegreeValue, 0.0f, "0.0 deg" },
    { "bipolarDegree", createBipolarDegreeValue, -0.0f, "0.0 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 0.001f, "+ 0.0 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 5.27f, "+ 5.2 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 5.299f, "+ 5.3 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 19.99f, "+ 19.9 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 19.996f, "+ 20.0 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 20.0f, "+ 20 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 25.5f, "+ 25 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 25.996f, "+ 26 deg" },
    { "bipolarDegree", createBipolarDegreeValue, -90.0f, "- 90 deg" },
    { "bipolarDegree", createBipolarDegreeValue, 180.0f, "+ 180 deg" },

    { "speed", createSpeedValue, 1.0f, "1.00 fwd" },
    { "speed", createSpeedValue, -0.5f, "0.50 rev" },
    { "speed", createSpeedValue, 0.0f, "stop" },

    { "interpolation", createInterpolationValue, 0.0f, "Lo-Fi" },
    { "interpolation", createInterpolationValue, 1.0f, "Vintage" },
    { "interpolation", createInterpolationValue, 2.0f, "Modern" },
    { "interpolation", createInterpolationValue, 1.5f, "" },
    { "interpolation", createInterpolationValue, 3.0f, "" },
};

using ValueTextTest = testkit::CaseTest<TextCase>;

// The maximum length never shortens a text, so each case is asked with 1 and with 100.
TEST_P (ValueTextTest, GivesTheTextWhateverTheMaximumLength)
{
    const auto& c = GetParam();
    // The expected text is wrapped in a juce::String so that characters are compared.
    EXPECT_EQ (c.text (c.value, 100), juce::String (c.expected));
    EXPECT_EQ (c.text (c.value, 1), juce::String (c.expected));
}

// Without a name generator GoogleTest numbers the tests by row, so a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P (AllFunctions, ValueTextTest, testing::ValuesIn (kCases));
} // namespace
