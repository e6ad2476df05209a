/*
 * Names the parameters by string key, so that registration, the lookup of raw values and other
 * callers agree on one spelling. The constants are static, so each source file that includes them
 * has its own copies: compare the strings, not their addresses.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace kelmarund
{
// Persistent keys: stored in host projects and preset files, and hashed into the VST3 parameter
// numbers. Never rename one.
static const juce::String kParameter_Time = "Time";
// The stored key can be longer than the constant's name, as with "TimeNumerator" here; the string
// is what has to stay fixed.
static const juce::String kParameter_TimeN = "TimeNumerator";
static const juce::String kParameter_TimeD = "TimeDenominator";
static const juce::String kParameter_TimeSync = "TimeSync";
static const juce::String kParameter_Feedback = "Feedback";
static const juce::String kParameter_Buffer = "Buffer";
static const juce::String kParameter_LowPass = "LowPass";
static const juce::String kParameter_HighPass = "HighPass";
static const juce::String kParameter_Quality = "Quality";
static const juce::String kParameter_ModDepth = "ModDepth";
static const juce::String kParameter_ModFrequency = "ModFrequency";
static const juce::String kParameter_ModRateN = "ModRateNumerator";
static const juce::String kParameter_ModRateD = "ModRateDenominator";
static const juce::String kParameter_ModSync = "ModSync";
static const juce::String kParameter_ModChaos = "ModChaos";
static const juce::String kParameter_ModStereo = "ModStereo";
static const juce::String kParameter_Output = "Output";
static const juce::String kParameter_Mix = "Mix";
} // namespace kelmarund
