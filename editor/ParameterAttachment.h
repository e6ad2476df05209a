#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kelmarund
{
/** What a widget implements to follow its parameter. Called on the message thread only. */
class Kelmarund_ParameterListener
{
public:
    virtual ~Kelmarund_ParameterListener() = default;

    /** value is in the parameter's own units, already snapped to a legal value. */
    virtual void parameterChanged (juce::RangedAudioParameter* parameter, float value) = 0;
};

/** Binds one widget to one parameter of the tree by identifier: brings the parameter's changes to the
    widget on the message thread and sends the widget's edits back with change gestures. An identifier
    that is not in the tree leaves it unbound, and then every operation does nothing. */
class Kelmarund_ParameterAttachment
{
public:
    Kelmarund_ParameterAttachment (juce::AudioProcessorValueTreeState& tree, juce::String parameterID);
    ~Kelmarund_ParameterAttachment();

    /** Stores the listener; a bound attachment then delivers the current value at once. */
    void setListener (Kelmarund_ParameterListener* newListener);

    /** Called by the JUCE attachment with the parameter's value. */
    void parameterChangeCallback (float value);

    /** Sets the parameter from a position in 0..1 (limited to it), snapped to a legal value. Sends
        nothing when the snapped value is the current one. Begins and ends no gesture. */
    void setNormalisedValue (float normalised);

    void beginGesture();
    void endGesture();

    /** Sets the parameter's default value, inside whatever gesture the caller has open. */
    void resetToDefault();

    int getNumSteps() const;
    juce::String getParameterID() const;

private:
    bool isBound() const noexcept { return parameter != nullptr && attachment != nullptr; }

    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    Kelmarund_ParameterListener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Kelmarund_ParameterAttachment)
    JUCE_DECLARE_NON_MOVEABLE (Kelmarund_ParameterAttachment)
};
} // namespace kelmarund
