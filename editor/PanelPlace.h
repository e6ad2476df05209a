#pragma once

#include "editor/DotSwitch.h"
#include "editor/Knob.h"
#include "editor/RatioKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** One place of the main panel's control rows, as a row of its layout table: a control with its
    labels, or a setting picture, with its bounds and colour. The panel adds the places in table
    order, which is their z-order from back to front. */
struct PanelPlace
{
    enum class Kind
    {
        knob,       // with its name label and value label
        ratioKnob,  // with its name label and tempo label; hidden until its sync switch is on
        syncSwitch, // with its label, always "Sync"
        picture     // a setting picture, nothing else
    };

    enum class Look
    {
        plain,
        centreMark, // for bipolar parameters
        ringStepped // a bare ring around a setting picture
    };

    static PanelPlace knob (Kelmarund_Knob& knob, int x, int y, juce::Colour colour, juce::Label& nameLabel, const char* name, juce::Label& valueLabel, Look look = Look::plain);
    static PanelPlace ratioKnob (Kelmarund_RatioKnob& ratioKnob, int x, int y, juce::Colour colour, juce::Label& nameLabel, const char* name, juce::Label& tempoLabel);
    static PanelPlace syncSwitch (Kelmarund_DotSwitch& dotSwitch, int x, int y, juce::Colour colour, juce::Label& label);
    static PanelPlace picture (juce::Component& picture, juce::Rectangle<int> bounds, juce::Colour colour);

    /** Places and colours the control and its labels, and adds them to the panel in that order. */
    void addTo (juce::Component& panel) const;

    Kind kind;
    juce::Component& control;
    juce::Rectangle<int> bounds;
    juce::Colour colour;
    juce::Label* nameLabel = nullptr;
    const char* name = "";
    juce::Label* secondLabel = nullptr;
    Kelmarund_Knob* knobControl = nullptr;
    Look look = Look::plain;
};
} // namespace kelmarund
