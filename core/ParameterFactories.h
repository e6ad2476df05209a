/*
 * Declares the factories for the four kinds of parameter and the two enums that pick their text
 * and curve. A caller passes real-world ranges and defaults, receives sole ownership, and then
 * hands the object to the parameter tree.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kelmarund
{
/** Selects a parameter's value-to-text function. */
enum class ParameterUnit : int
{
    text = 0,
    decibel = 1,
    degree = 2,
    bipolarDegree = 3,
    hertz = 4,
    bipolarHertz = 5,
    millisecond = 6,
    percent = 7,
    bipolarPercent = 8,
    speed = 9,
    interpolation = 10
};

/** Selects a continuous parameter's normalised-range curve pair. */
enum class ParameterMapping : int
{
    linear = 0,
    quadratic = 1,
    bipolarQuadratic = 2,
    cubic = 3,
    bipolarCubic = 4
};

// The mapping shapes how the normalised 0 to 1 travel is spread over the range; the unit affects
// the text alone.
std::unique_ptr<juce::AudioParameterFloat> createContinuousParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    juce::Range<float> range,
    float defaultValue,
    ParameterUnit unit,
    ParameterMapping mapping);

std::unique_ptr<juce::AudioParameterInt> createIntParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    juce::Range<int> range,
    int defaultValue,
    ParameterUnit unit);

// defaultIndex counts from zero and has to lie within choices.
std::unique_ptr<juce::AudioParameterChoice> createChoiceParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    juce::StringArray choices,
    int defaultIndex);

std::unique_ptr<juce::AudioParameterBool> createBoolParameter (int versionHint,
    juce::String identifier,
    juce::String name,
    bool defaultValue);
} // namespace kelmarund
