// Not-a-number and infinite values set straight on a parameter, as a path that skips the
// plug-in's entry checks could, and typed text that reads as one.

#include "ProcessorRig.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

using namespace kelmarund;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr size_t kSpanFrom = 9600;   // 0.2 s
constexpr size_t kSpanUntil = 19200; // 0.4 s
constexpr size_t kLength = 38400;    // 0.4 s after the valid value returns

struct Row
{
    const juce::String* id;
    float valid; // in the parameter's own units; never its default, so the default is audible
    bool continuous;
};

const Row kRows[] = {
    { &kParameter_Time, 30.0f, true },
    { &kParameter_TimeN, 3.0f, false },
    { &kParameter_TimeD, 32.0f, false },
    { &kParameter_TimeSync, 1.0f, false },
    { &kParameter_Buffer, 2.0f, false },
    { &kParameter_LowPass, 0.0f, false },
    { &kParameter_HighPass, 200.0f, true },
    { &kParameter_Quality, 2.0f, false },
    { &kParameter_Feedback, -40.0f, true },
    { &kParameter_ModDepth, 40.0f, true },
    { &kParameter_ModSync, 1.0f, false },
    { &kParameter_ModFrequency, 3.0f, true },
    { &kParameter_ModRateN, 2.0f, false },
    { &kParameter_ModRateD, 8.0f, false },
    { &kParameter_ModChaos, 50.0f, true },
    { &kParameter_ModStereo, 90.0f, true },
    { &kParameter_Output, 150.0f, true },
    { &kParameter_Mix, 80.0f, true },
};

struct Bad
{
    const char* name;
    float value;
};

const Bad kBadValues[] = {
    { "NaN", std::numeric_limits<float>::quiet_NaN() },
    { "PlusInf", std::numeric_limits<float>::infinity() },
    { "MinusInf", -std::numeric_limits<float>::infinity() },
};

void PrintTo (const Row& row, std::ostream* os)
{
    *os << row.id->toStdString();
}

void PrintTo (const Bad& bad, std::ostream* os)
{
    *os << bad.name;
}

using NonFiniteCase = std::tuple<Row, Bad>;
using NonFiniteParameter = testkit::CaseTest<NonFiniteCase>;

struct Render
{
    std::vector<std::vector<float>> output;
    float held; // the raw value the parameter held during the span
};

// Sets the valid value, replaces it for a span, then sets it again. The span either sets a
// normalised value on the parameter, as a host would, or stores a raw value where the block reads
// it. Short echoes and some feedback keep the lines busy with what the span left behind.
Render render (const Row& row, bool storeRaw, float spanValue)
{
    ProcessorRig rig (kRate, kBlock);
    rig.set (kParameter_Time, 30.0f);
    rig.set (kParameter_Feedback, 20.0f);
    rig.set (*row.id, row.valid);
    rig.processor.reset();

    const std::vector<std::vector<float>> input { makeNoise (kLength, 0.25f, 1u), makeNoise (kLength, 0.25f, 2u) };
    Render result { std::vector<std::vector<float>> (2), 0.0f };

    auto append = [&] (size_t from, size_t to)
    {
        std::vector<std::vector<float>> span;

        for (const auto& channel : input)
            span.emplace_back (channel.begin() + (std::ptrdiff_t) from, channel.begin() + (std::ptrdiff_t) to);

        const auto rendered = rig.run (span, kBlock);

        for (size_t c = 0; c < 2; ++c)
            result.output[c].insert (result.output[c].end(), rendered[c].begin(), rendered[c].end());
    };

    append (0, kSpanFrom);

    if (storeRaw)
        rig.setRaw (*row.id, spanValue);
    else
        rig.processor.getValueTreeState().getParameter (*row.id)->setValueNotifyingHost (spanValue);

    result.held = rig.processor.getValueTreeState().getRawParameterValue (*row.id)->load();
    append (kSpanFrom, kSpanUntil);
    rig.set (*row.id, row.valid);
    append (kSpanUntil, kLength);
    return result;
}

// The output stays finite throughout, and is bit for bit that of a host that had sent, in place
// of the bad value, the value the block is to read: the default for a not-a-number, the end the
// range clamps to for an infinity. A whole-number, choice or switch parameter never holds a
// not-a-number: the framework rounds it to one of its steps, which the block reads as any other.
TEST_P (NonFiniteParameter, KeepsTheOutputFiniteAndPlaysTheSubstitute)
{
    const auto& [row, bad] = GetParam();
    const auto dirty = render (row, false, bad.value);

    for (size_t c = 0; c < 2; ++c)
    {
        const auto nonFinite = std::count_if (dirty.output[c].begin(), dirty.output[c].end(), [] (float x)
            { return ! std::isfinite (x); });
        EXPECT_EQ (nonFinite, 0) << "channel " << c;
    }

    KelmarundTemplateAudioProcessor fresh;
    const auto* parameter = fresh.getValueTreeState().getParameter (*row.id);
    float substitute = parameter->convertFrom0to1 (bad.value > 0.0f ? 1.0f : 0.0f);

    if (std::isnan (bad.value) && row.continuous)
    {
        substitute = parameter->convertFrom0to1 (parameter->getDefaultValue());
    }
    else if (std::isnan (bad.value))
    {
        const auto range = parameter->getNormalisableRange().getRange();
        EXPECT_TRUE (range.getStart() <= dirty.held && dirty.held <= range.getEnd()) << dirty.held;
        substitute = dirty.held;
    }

    EXPECT_TRUE (dirty.output == render (row, true, substitute).output) << "not the substitute " << substitute;
}

std::string caseName (const ::testing::TestParamInfo<NonFiniteCase>& info)
{
    const auto& [row, bad] = info.param;
    return row.id->toStdString() + "_" + bad.name;
}

INSTANTIATE_TEST_SUITE_P (EveryParameter, NonFiniteParameter, testing::Combine (testing::ValuesIn (kRows), testing::ValuesIn (kBadValues)), caseName);

// Typed text whose number reads as not-a-number or infinite leaves every parameter where it is,
// also one that somehow holds a not-a-number itself.
TEST (TypedNonFiniteText, LeavesEveryParameterWhereItIs)
{
    ProcessorRig rig (kRate, kBlock);

    for (const auto& row : kRows)
        rig.set (*row.id, row.valid);

    for (const auto& row : kRows)
    {
        juce::AudioProcessorParameter& parameter = *rig.processor.getValueTreeState().getParameter (*row.id);
        const float current = parameter.getValue();
        ASSERT_NE (current, parameter.getDefaultValue()) << *row.id;

        for (const char* text : { "nan", "NaN", "-nan", "+nan", " nan %", "inf", "-inf", "+Inf", "1e999", "-1e999", "1e39" })
            EXPECT_EQ (parameter.getValueForText (text), current) << *row.id << " \"" << text << "\"";

        parameter.setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        const float held = parameter.getValue();
        EXPECT_EQ (parameter.getValueForText ("nan"), std::isfinite (held) ? held : parameter.getDefaultValue()) << *row.id;
    }
}
} // namespace
