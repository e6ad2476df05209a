#include "ParameterAttachment.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelmarund
{
namespace
{
    // The tolerance hosts and JUCE's later attachments use to decide that a value did not change.
    bool isApproximatelyEqual (float a, float b) noexcept
    {
        const auto difference = std::abs (a - b);
        return difference <= FLT_MIN || difference <= FLT_EPSILON * std::max (std::abs (a), std::abs (b));
    }
} // namespace

Kelmarund_ParameterAttachment::Kelmarund_ParameterAttachment (juce::AudioProcessorValueTreeState& tree,
    juce::String parameterID)
    : parameter (tree.getParameter (parameterID))
{
    if (parameter != nullptr)
        attachment = std::make_unique<juce::ParameterAttachment> (
            *parameter,
            [this] (float value)
            { parameterChangeCallback (value); },
            nullptr);
}

Kelmarund_ParameterAttachment::~Kelmarund_ParameterAttachment()
{
    // Deleting the JUCE attachment first unregisters it and cancels a pending update, so nothing
    // reaches the listener once this destructor has started.
    attachment.reset();
    listener = nullptr;
}

void Kelmarund_ParameterAttachment::setListener (Kelmarund_ParameterListener* newListener)
{
    listener = newListener;

    if (isBound() && listener != nullptr)
        attachment->sendInitialUpdate();
}

void Kelmarund_ParameterAttachment::parameterChangeCallback (float value)
{
    if (isBound() && listener != nullptr)
        listener->parameterChanged (parameter, value);
}

void Kelmarund_ParameterAttachment::setNormalisedValue (float normalised)
{
    if (! isBound())
        return;

    const auto limited = std::max (std::min (normalised, 1.0f), 0.0f);
    const auto& range = parameter->getNormalisableRange();
    const auto snapped = range.snapToLegalValue (range.convertFrom0to1 (limited));

    // JUCE 7.0.5's attachment compares the new value exactly, so a value that differs from the
    // current one only by rounding would still go to the host; compare with a tolerance here.
    if (isApproximatelyEqual (parameter->convertTo0to1 (snapped), parameter->getValue()))
        return;

    attachment->setValueAsPartOfGesture (snapped);
}

void Kelmarund_ParameterAttachment::beginGesture()
{
    if (isBound())
        attachment->beginGesture();
}

void Kelmarund_ParameterAttachment::endGesture()
{
    if (isBound())
        attachment->endGesture();
}

void Kelmarund_ParameterAttachment::resetToDefault()
{
    if (isBound())
        setNormalisedValue (parameter->getDefaultValue());
}

int Kelmarund_ParameterAttachment::getNumSteps() const
{
    return isBound() ? parameter->getNumSteps() : 0;
}

juce::String Kelmarund_ParameterAttachment::getParameterID() const
{
    return isBound() ? parameter->getParameterID() : juce::String();
}
} // namespace kelmarund
