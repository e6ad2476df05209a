#pragma once

#include <juce_core/juce_core.h>

namespace kelmarund
{
// Value-to-text functions, one per ParameterUnit. The maximum length is ignored on purpose: a
// value text is never shortened, so hosts always see the unit.
juce::String createTextValue (float value, int maximumLength);
juce::String createDecibelValue (float value, int maximumLength);
juce::String createDegreeValue (float value, int maximumLength);
juce::String createBipolarDegreeValue (float value, int maximumLength);
juce::String createHzValue (float value, int maximumLength);
juce::String createBipolarHzValue (float value, int maximumLength);
juce::String createMillisecondValue (float value, int maximumLength);
juce::String createPercentValue (float value, int maximumLength);
juce::String createBipolarPercentValue (float value, int maximumLength);
juce::String createSpeedValue (float value, int maximumLength);
juce::String createInterpolationValue (float value, int maximumLength);
} // namespace kelmarund
