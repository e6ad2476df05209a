#pragma once

namespace kelmarund
{
// Curve pairs for juce::NormalisableRange: map turns a normalised position into a value of the
// range [start, end], unmap turns a value back into a position. Pure single-precision arithmetic,
// safe on the audio thread. A not-a-number passes through on purpose: the block reads such a
// parameter as its default, which a value made up here (the range's start, say) would hide.
float kelmarundLinearMapFunction (float start, float end, float position);
float kelmarundLinearUnMapFunction (float start, float end, float value);
float kelmarundQuadraticMapFunction (float start, float end, float position);
float kelmarundQuadraticUnMapFunction (float start, float end, float value);
float kelmarundBipolarQuadraticMapFunction (float start, float end, float position);
float kelmarundBipolarQuadraticUnMapFunction (float start, float end, float value);
float kelmarundCubicMapFunction (float start, float end, float position);
float kelmarundCubicUnMapFunction (float start, float end, float value);
float kelmarundBipolarCubicMapFunction (float start, float end, float position);
float kelmarundBipolarCubicUnMapFunction (float start, float end, float value);
} // namespace kelmarund
