/*
 * Turns table entries into placed, coloured and labelled children of a panel. The static makers
 * record a control with its bounds, colour and labels, and addTo later picks the steps for that
 * kind. An entry refers to its controls and labels without owning them, so they must outlive it.
 */
#include "PanelPlace.h"

#include "editor/Colours.h"
#include "editor/Fonts.h"

namespace kelmarund
{
namespace
{
    constexpr int kControlSize = 66;
    constexpr int kSwitchSize = 26;
    constexpr int kLabelHeight = 20;
    constexpr int kNameLabelOffset = 60;
    constexpr int kValueLabelOffset = 74;

    void addControl (juce::Component& panel, const PanelPlace& place, bool visible)
    {
        place.control.setBounds (place.bounds);
        // These replace the colours that a knob's constructor gave itself.
        place.control.setColour (knobColourId, place.colour);
        place.control.setColour (knobPointerColourId, Colours::background);
        // Adding a child this way does not make it visible, so visibility is set explicitly
        // afterwards.
        panel.addChildComponent (place.control);
        place.control.setVisible (visible);
    }

    void addLabel (juce::Component& panel, juce::Label& label, juce::Rectangle<int> bounds, juce::Colour colour, bool visible)
    {
        label.setBounds (bounds);
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::textColourId, colour);
        panel.addChildComponent (label);
        label.setVisible (visible);
    }

    void addNameLabel (juce::Component& panel, const PanelPlace& place, juce::Rectangle<int> bounds, bool visible)
    {
        place.nameLabel->setText (place.name, juce::dontSendNotification);
        place.nameLabel->setFont (Fonts::bigger());
        addLabel (panel, *place.nameLabel, bounds, place.colour, visible);
    }

    void applyLook (Kelmarund_Knob& knob, PanelPlace::Look look)
    {
        // All three flags are assigned each time, so a look also clears what it does not use;
        // ringStepped sets two of them.
        knob.showCentreMark = look == PanelPlace::Look::centreMark;
        knob.ringOnly = look == PanelPlace::Look::ringStepped;
        knob.stepped = look == PanelPlace::Look::ringStepped;
    }

    // The labels' positions are read back from the control once it is placed.
    juce::Rectangle<int> labelBelow (const juce::Component& control, int offset)
    {
        // A control at y 184 puts its name at 244 and its value at 258, so the name covers the
        // last 6 pixels of the 66-pixel control and the two 20-pixel labels overlap by 6.
        return { control.getX(), control.getY() + offset, kControlSize, kLabelHeight };
    }
} // namespace

PanelPlace PanelPlace::knob (Kelmarund_Knob& knob, int x, int y, juce::Colour colour, juce::Label& nameLabel, const char* name, juce::Label& valueLabel, Look look)
{
    // The knob goes in twice, as the plain component to place and as the typed pointer that
    // applyLook needs.
    return { Kind::knob, knob, { x, y, kControlSize, kControlSize }, colour, &nameLabel, name, &valueLabel, &knob, look };
}

PanelPlace PanelPlace::ratioKnob (Kelmarund_RatioKnob& ratioKnob, int x, int y, juce::Colour colour, juce::Label& nameLabel, const char* name, juce::Label& tempoLabel)
{
    return { Kind::ratioKnob, ratioKnob, { x, y, kControlSize, kControlSize }, colour, &nameLabel, name, &tempoLabel };
}

PanelPlace PanelPlace::syncSwitch (Kelmarund_DotSwitch& dotSwitch, int x, int y, juce::Colour colour, juce::Label& label)
{
    return { Kind::syncSwitch, dotSwitch, { x, y, kSwitchSize, kSwitchSize }, colour, &label, "Sync" };
}

PanelPlace PanelPlace::picture (juce::Component& picture, juce::Rectangle<int> bounds, juce::Colour colour)
{
    return { Kind::picture, picture, bounds, colour };
}

void PanelPlace::addTo (juce::Component& panel) const
{
    switch (kind)
    {
        case Kind::knob:
            applyLook (*knobControl, look);
            addControl (panel, *this, true);
            addNameLabel (panel, *this, labelBelow (control, kNameLabelOffset), true);
            // The value label keeps the font its own constructor chose.
            addLabel (panel, *secondLabel, labelBelow (control, kValueLabelOffset), colour, true);
            break;

        case Kind::ratioKnob:
            // Control and labels are all added hidden, to be shown as one group by the panel's
            // swap.
            addControl (panel, *this, false);
            addNameLabel (panel, *this, labelBelow (control, kNameLabelOffset), false);
            secondLabel->setFont (Fonts::label());
            addLabel (panel, *secondLabel, labelBelow (control, kValueLabelOffset), colour, false);
            break;

        case Kind::syncSwitch:
            control.setBounds (bounds);
            control.setColour (switchColourId, colour);
            panel.addAndMakeVisible (control);
            // Centred under the 26-pixel switch: at x 117 its middle is 130, and a 66-pixel label
            // starting at 97 has the same middle. With the switch 20 pixels below the top of the
            // knob row, 40 more lands on the line of the knobs' names.
            addNameLabel (panel, *this, { control.getX() - 20, control.getY() + 40, kControlSize, kLabelHeight }, true);
            break;

        case Kind::picture:
            control.setBounds (bounds);
            control.setColour (displayColourId, colour);
            panel.addAndMakeVisible (control);
            break;
    }
}
} // namespace kelmarund
