/*
 * Builds parameters through the factory functions and checks what a host would see: their text,
 * curves, defaults and the reading of typed text. Each test makes its own parameters, so none
 * depends on another. Values take two forms, normalised 0 to 1 on the host's side and plain units
 * inside the range, and the checks usually feed one form and compare the other. Where the
 * framework's own behaviour is the rule, a plain JUCE parameter beside the factory's one serves as
 * the reference.
 */
#include "core/ParameterFactories.h"

#include <gtest/gtest.h>

using namespace kelmarund;

namespace
{
constexpr int kLongText = 100;

// Hosts reach these through the base class; the parameter classes make them private.
const juce::AudioProcessorParameter& host (const juce::AudioProcessorParameter& parameter)
{
    // Access is checked against the static type, while the call still dispatches to the derived
    // override. The reference owns nothing, so the parameter must outlive it.
    return parameter;
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (juce::Range<float> range, float defaultValue, ParameterUnit unit, ParameterMapping mapping)
{
    return createContinuousParameter (0, "Test", "Test", range, defaultValue, unit, mapping);
}

// Each unit selects its own text function: the same value 1 reads differently in every unit.
TEST (ParameterFactories, EachUnitSelectsItsTextFunction)
{
    struct Row
    {
        ParameterUnit unit;
        const char* textOfOne;
    };

    // The unit fixes sign, decimals and suffix together: hertz and speed show two decimals,
    // decibel and the bipolar units put a sign and a space in front, and interpolation replaces
    // the number with a word.
    const Row rows[] = {
        { ParameterUnit::text, "1" },
        { ParameterUnit::decibel, "+ 1.0 dB" },
        { ParameterUnit::degree, "1.0 deg" },
        { ParameterUnit::bipolarDegree, "+ 1.0 deg" },
        { ParameterUnit::hertz, "1.00 Hz" },
        { ParameterUnit::bipolarHertz, "+ 1.00 Hz" },
        { ParameterUnit::millisecond, "1.0 ms" },
        { ParameterUnit::percent, "1.0 %" },
        { ParameterUnit::bipolarPercent, "+ 1.0 %" },
        { ParameterUnit::speed, "1.00 fwd" },
        { ParameterUnit::interpolation, "Vintage" },
    };

    for (const auto& row : rows)
    {
        // getText takes a normalised position, and on a linear range of 0 to 2 the position 0.5 is
        // the plain value 1. The whole-number range below has the same ends, so one expected text
        // serves both.
        const auto continuous = makeFloat ({ 0.0f, 2.0f }, 1.0f, row.unit, ParameterMapping::linear);
        EXPECT_EQ (host (*continuous).getText (0.5f, kLongText), row.textOfOne) << "continuous, unit " << (int) row.unit;

        const auto whole = createIntParameter (0, "Test", "Test", { 0, 2 }, 1, row.unit);
        EXPECT_EQ (host (*whole).getText (0.5f, kLongText), row.textOfOne) << "whole number, unit " << (int) row.unit;
    }
}

// At t = 0.25 the plain curves shape the whole span: t squared gives -100 + 0.0625 * 200 = -87.5,
// t cubed gives -100 + 0.015625 * 200 = -96.875. The bipolar curves shape the signed distance from
// the centre, here -0.5 of the half span: squared with its sign kept it is -0.25, so -25, and
// cubed it is -0.125, so -12.5. The casts of 5 and 42 must act as linear, -50.
TEST (ParameterFactories, EachMappingSelectsItsCurvePair)
{
    struct Row
    {
        ParameterMapping mapping;
        float valueAtQuarter;
    };

    // Range -100..100: the quarter position shows which pair the range uses.
    const Row rows[] = {
        { ParameterMapping::linear, -50.0f },
        { ParameterMapping::quadratic, -87.5f },
        { ParameterMapping::bipolarQuadratic, -25.0f },
        { ParameterMapping::cubic, -96.875f },
        { ParameterMapping::bipolarCubic, -12.5f },
        { static_cast<ParameterMapping> (5), -50.0f },
        { static_cast<ParameterMapping> (42), -50.0f },
    };

    for (const auto& row : rows)
    {
        const auto parameter = makeFloat ({ -100.0f, 100.0f }, 0.0f, ParameterUnit::percent, row.mapping);
        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (0.25f), row.valueAtQuarter) << "mapping " << (int) row.mapping;
        // The way back starts from the expected plain value, not from the converted one, so errors
        // in the two directions cannot cancel out. Roots round, hence the tolerance.
        EXPECT_NEAR (range.convertTo0to1 (row.valueAtQuarter), 0.25f, 1.0e-6f) << "mapping " << (int) row.mapping;
    }
}

TEST (ParameterFactories, NormalisedDefaultFollowsTheMapping)
{
    EXPECT_FLOAT_EQ (host (*makeFloat ({ 0.0f, 200.0f }, 100.0f, ParameterUnit::percent, ParameterMapping::linear)).getDefaultValue(), 0.5f);
    // The plain default is halfway through the range, but the quadratic curve gets there only
    // where t squared is 0.5, at t = 0.7071. The default must therefore pass through the inverse
    // curve.
    EXPECT_FLOAT_EQ (host (*makeFloat ({ 0.0f, 200.0f }, 100.0f, ParameterUnit::percent, ParameterMapping::quadratic)).getDefaultValue(), 0.70710677f);
}

TEST (ParameterFactories, RangeOnlyLimitsAndNeverSnaps)
{
    const auto parameter = makeFloat ({ 0.1f, 1000.0f }, 250.0f, ParameterUnit::millisecond, ParameterMapping::cubic);
    const auto& range = parameter->getNormalisableRange();

    EXPECT_EQ (range.interval, 0.0f);
    EXPECT_EQ (range.skew, 1.0f);
    EXPECT_EQ (range.snapToLegalValue (123.456f), 123.456f);
    EXPECT_EQ (range.snapToLegalValue (2000.0f), 1000.0f);
    // The conversion needs limits of its own: 2000 and 0 lie outside 0.1 to 1000, and the bare
    // inverse curve would not land in 0 to 1 for them.
    EXPECT_EQ (range.convertTo0to1 (2000.0f), 1.0f);
    EXPECT_EQ (range.convertTo0to1 (0.0f), 0.0f);
    EXPECT_EQ (parameter->get(), 250.0f);
}

TEST (ParameterFactories, EveryKindHasAnEmptyLabelAndPlainAttributes)
{
    std::unique_ptr<juce::RangedAudioParameter> parameters[] = {
        makeFloat ({ 0.0f, 1.0f }, 0.5f, ParameterUnit::percent, ParameterMapping::linear),
        createIntParameter (0, "Int", "Int", { 1, 32 }, 16, ParameterUnit::text),
        createChoiceParameter (0, "Choice", "Choice", { "a", "b", "c" }, 1),
        createBoolParameter (0, "Bool", "Bool", false),
    };

    for (const auto& parameter : parameters)
    {
        SCOPED_TRACE (parameter->getParameterID().toStdString());
        // The unit is already part of the text, as in "1.0 %", so a label would make a host that
        // appends it show the unit twice.
        EXPECT_EQ (parameter->getLabel(), juce::String());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isOrientationInverted());
        EXPECT_EQ (parameter->getVersionHint(), 0);
    }

    EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "16");
    EXPECT_EQ (parameters[2]->getCurrentValueAsText(), "b");
    EXPECT_EQ (parameters[3]->getValue(), 0.0f);
}

TEST (ParameterFactories, MaximumLengthNeverShortensTheText)
{
    const auto feedback = makeFloat ({ -200.0f, 200.0f }, 70.0f, ParameterUnit::bipolarPercent, ParameterMapping::linear);
    // Position 0 is the start of the range, -200. All nine characters come back although only four
    // were asked for.
    EXPECT_EQ (host (*feedback).getText (0.0f, 4), "- 200.0 %");
}

// The number at the start of the text counts; a sign may stand apart from its digits, as in the
// texts the bipolar parameters show.
TEST (ParameterFactories, TextTypedInAHostSetsTheLeadingNumber)
{
    const auto time = makeFloat ({ 0.1f, 1000.0f }, 250.0f, ParameterUnit::millisecond, ParameterMapping::cubic);
    const auto feedback = makeFloat ({ -200.0f, 200.0f }, 70.0f, ParameterUnit::bipolarPercent, ParameterMapping::linear);

    EXPECT_NEAR (time->convertFrom0to1 (host (*time).getValueForText ("250 ms")), 250.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText ("+ 70.0 %")), 70.0f);
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText ("- 200.0 %")), -200.0f);
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText (" -  12.5")), -12.5f);
    // 0.5 sits at 200.5 / 400 = 0.50125, where one float step is about 6e-8. Scaled by 400 that is
    // 2.4e-5, too coarse for EXPECT_FLOAT_EQ at 0.5.
    EXPECT_NEAR (feedback->convertFrom0to1 (host (*feedback).getValueForText ("+ .5")), 0.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText ("0.0 %")), 0.0f);
    // Text without digits reads as 0, not as the default of 70.
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText ("- %")), 0.0f);
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText ("abc")), 0.0f);
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText ("70")), 70.0f);
    EXPECT_FLOAT_EQ (feedback->convertFrom0to1 (host (*feedback).getValueForText ("-70")), -70.0f);

    const auto whole = createIntParameter (0, "Int", "Int", { 8, 64 }, 16, ParameterUnit::text);
    EXPECT_EQ (whole->convertFrom0to1 (host (*whole).getValueForText ("32")), 32.0f);
}

// Typed text that is a finite number, or no number, reads on a whole-number, choice or switch
// parameter exactly as on the framework's own.
TEST (ParameterFactories, FiniteTextReadsAsTheFrameworkReadsIt)
{
    // Two of the names look like numbers, so reading a number where a choice name is meant would
    // show as a difference.
    const juce::StringArray choices { "128", "-6 dB", "Modern" };
    const auto whole = createIntParameter (0, "Int", "Int", { 8, 64 }, 16, ParameterUnit::text);
    const auto choice = createChoiceParameter (0, "Choice", "Choice", choices, 1);
    const auto toggle = createBoolParameter (0, "Bool", "Bool", true);
    const juce::AudioParameterInt plainWhole ({ "Int", 0 }, "Int", 8, 64, 16);
    const juce::AudioParameterChoice plainChoice ({ "Choice", 0 }, "Choice", choices, 1);
    const juce::AudioParameterBool plainToggle ({ "Bool", 0 }, "Bool", true);

    // Every text goes to all three kinds, including numbers outside 8 to 64, an exponent, a
    // fraction, padding and an empty text.
    for (const char* text : { "32", "7", "100", "-3", "1e3", "2.7", " 12 ", "", "abc", "128", "-6 dB", "Modern", "modern", "On", "yes", "TRUE", "off", "No", "false", "0", "1", "2" })
    {
        EXPECT_EQ (host (*whole).getValueForText (text), host (plainWhole).getValueForText (text)) << '"' << text << '"';
        EXPECT_EQ (host (*choice).getValueForText (text), host (plainChoice).getValueForText (text)) << '"' << text << '"';
        EXPECT_EQ (host (*toggle).getValueForText (text), host (plainToggle).getValueForText (text)) << '"' << text << '"';
    }
}
} // namespace
