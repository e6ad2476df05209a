#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kelmarund
{
/** The editor's palette. The dark variants are their base colour at alpha 0x20; `dark` is opaque. */
namespace Colours
{
    inline const juce::Colour background { 0xff2a2a2a };
    inline const juce::Colour white { 0xffdcdcdc };
    inline const juce::Colour grey { 0xff808080 };
    inline const juce::Colour dark { 0xff404040 };
    inline const juce::Colour black { 0xff000000 };
    inline const juce::Colour red { 0xffe65758 };
    inline const juce::Colour darkRed { 0x20e65758 };
    inline const juce::Colour orange { 0xfff4824b };
    inline const juce::Colour darkOrange { 0x20f4824b };
    inline const juce::Colour yellow { 0xffd9e360 };
    inline const juce::Colour darkYellow { 0x20d9e360 };
    inline const juce::Colour green { 0xff7fee48 };
    inline const juce::Colour darkGreen { 0x207fee48 };
    inline const juce::Colour blue { 0xff52b4eb };
    inline const juce::Colour darkBlue { 0x2052b4eb };
} // namespace Colours

/** The colour identifiers every widget of the editor is coloured under. One family per upper part:
    0x20001xx buttons, 0x20003xx knobs, 0x20004xx displays, 0x20008xx switches. */
enum ColourIds : int
{
    buttonNormalColourId = 0x2000100,
    buttonDownColourId = 0x2000101,
    knobPointerColourId = 0x2000300,
    knobColourId = 0x2000301,
    displayColourId = 0x2000400,
    displayDimColourId = 0x2000401,
    switchColourId = 0x2000801
};
} // namespace kelmarund
