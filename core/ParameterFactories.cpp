/*
 * Builds the JUCE parameter objects that the processor registers. Two lookups turn enum choices
 * into plain function pointers: one gives the curve pair of a mapping, the other the text function
 * of a unit. The factories wrap these pointers in lambdas that the finished parameter keeps, so
 * nothing refers back to the factory call. The caller owns what it gets, and no state is kept here
 * between calls.
 */
#include "ParameterFactories.h"

#include "RangeCurves.h"
#include "ValueText.h"

namespace kelmarund
{
namespace
{
    using CurveFunction = float (*) (float, float, float);
    using TextFunction = juce::String (*) (float, int);

    // Both directions of one curve: map turns a normalised position into a value and unmap turns
    // it back. JUCE uses the two in turn, so they have to be inverses of each other.
    struct CurvePair
    {
        CurveFunction map;
        CurveFunction unmap;
    };

    // A number outside the enum falls to the linear pair, so the result never holds a null
    // function.
    CurvePair curvesFor (ParameterMapping mapping)
    {
        switch (mapping)
        {
            case ParameterMapping::quadratic:
                return { kelmarundQuadraticMapFunction, kelmarundQuadraticUnMapFunction };
            case ParameterMapping::bipolarQuadratic:
                return { kelmarundBipolarQuadraticMapFunction, kelmarundBipolarQuadraticUnMapFunction };
            case ParameterMapping::cubic:
                return { kelmarundCubicMapFunction, kelmarundCubicUnMapFunction };
            case ParameterMapping::bipolarCubic:
                return { kelmarundBipolarCubicMapFunction, kelmarundBipolarCubicUnMapFunction };
            case ParameterMapping::linear:
            default:
                return { kelmarundLinearMapFunction, kelmarundLinearUnMapFunction };
        }
    }

    // Reads the number at the start of typed text, as the framework does, except that a sign
    // followed by blanks counts as the number's sign: the bipolar texts are written "+ 70.0 %",
    // and typing back what a parameter shows must set that value, not zero.
    float valueFromTypedText (const juce::String& text)
    {
        // Leading blanks go first so that index 0 is the sign, if there is one. Empty text gives
        // the null character here and ends up as zero.
        const auto trimmed = text.trimStart();
        const auto sign = trimmed[0];

        if (sign == '+' || sign == '-')
        {
            // For "- 70.0 %" this leaves "70.0 %", which reads as 70 and is negated to -70.
            const auto digits = trimmed.substring (1).trimStart();

            // Requiring a digit or a point keeps a second sign out: "--5" would otherwise be
            // negated twice and set +5.
            if (juce::CharacterFunctions::isDigit (digits[0]) || digits[0] == '.')
                return sign == '-' ? -digits.getFloatValue() : digits.getFloatValue();
        }

        return trimmed.getFloatValue();
    }

    // JUCE's switch keeps whatever number a host sends (0.3755 for a two-step parameter) and
    // reports it back unchanged, while the tree and a saved state round it to off or on: a host
    // then sees a number that no state restores. The switch reports the setting it acts on.
    class SwitchParameter final : public juce::AudioParameterBool
    {
    public:
        using juce::AudioParameterBool::AudioParameterBool;

    private:
        // get() compares the stored number with one half, so 0.3755 is reported as 0 and 0.6 as 1.
        float getValue() const override { return get() ? 1.0f : 0.0f; }
    };

    // As with the curves, an unknown unit falls back to a usable function, here the plain text
    // one.
    TextFunction textFor (ParameterUnit unit)
    {
        switch (unit)
        {
            case ParameterUnit::decibel: return createDecibelValue;
            case ParameterUnit::degree: return createDegreeValue;
            case ParameterUnit::bipolarDegree: return createBipolarDegreeValue;
            case ParameterUnit::hertz: return createHzValue;
            case ParameterUnit::bipolarHertz: return createBipolarHzValue;
            case ParameterUnit::millisecond: return createMillisecondValue;
            case ParameterUnit::percent: return createPercentValue;
            case ParameterUnit::bipolarPercent: return createBipolarPercentValue;
            case ParameterUnit::speed: return createSpeedValue;
            case ParameterUnit::interpolation: return createInterpolationValue;
            case ParameterUnit::text:
            default:
                return createTextValue;
        }
    }
} // namespace

// The range converts positions through the curve pair, while the text function and
// valueFromTypedText handle display and typing. The default is given as a real value, not as a
// normalised position.
std::unique_ptr<juce::AudioParameterFloat> createContinuousParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    juce::Range<float> range,
    float defaultValue,
    ParameterUnit unit,
    ParameterMapping mapping)
{
    const auto curves = curvesFor (mapping);
    const auto text = textFor (unit);

    // The final null means no snapping function: values are clamped to the range but not rounded
    // to a step.
    juce::NormalisableRange<float> normalisableRange (
        range.getStart(),
        range.getEnd(),
        [map = curves.map] (float start, float end, float position)
        { return map (start, end, position); },
        [unmap = curves.unmap] (float start, float end, float value)
        { return unmap (start, end, value); },
        nullptr);

    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { identifier, versionHint },
        name,
        normalisableRange,
        defaultValue,
        juce::AudioParameterFloatAttributes()
            .withLabel ({})
            .withCategory (juce::AudioProcessorParameter::genericParameter)
            .withStringFromValueFunction ([text] (float value, int maximumLength)
                { return text (value, maximumLength); })
            .withValueFromStringFunction (valueFromTypedText));
}

// Both ends of the range are legal values, so { 1, 8 } allows 8 as well, unlike the usual
// half-open reading of a juce::Range. Typed text goes through JUCE's own integer parsing, since no
// parser is passed.
std::unique_ptr<juce::AudioParameterInt> createIntParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    juce::Range<int> range,
    int defaultValue,
    ParameterUnit unit)
{
    const auto text = textFor (unit);

    return std::make_unique<juce::AudioParameterInt> (juce::ParameterID { identifier, versionHint },
        name,
        range.getStart(),
        range.getEnd(),
        defaultValue,
        juce::AudioParameterIntAttributes()
            .withLabel ({})
            .withStringFromValueFunction ([text] (int value, int maximumLength)
                { return text ((float) value, maximumLength); }));
}

// The parameter's value is the index into choices, so reordering or inserting entries changes what
// a stored index means.
std::unique_ptr<juce::AudioParameterChoice> createChoiceParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    juce::StringArray choices,
    int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { identifier, versionHint },
        name,
        choices,
        defaultIndex);
}

// Returns the stricter switch through its JUCE base type; callers need not know about the
// subclass.
std::unique_ptr<juce::AudioParameterBool> createBoolParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    bool defaultValue)
{
    return std::make_unique<SwitchParameter> (juce::ParameterID { identifier, versionHint },
        name,
        defaultValue);
}
} // namespace kelmarund
