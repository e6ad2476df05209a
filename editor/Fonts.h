#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kelmarund
{
/** The editor's fonts, all on the one typeface embedded in the module. Each is built on first use
    and shared by every editor until the module is unloaded. */
namespace Fonts
{
    /** The base font (JUCE's default height on the embedded face); the others derive from it. */
    const juce::Font& DINosaur();
    /** 12 points: the name label under each control. */
    const juce::Font& bigger();
    /** 10 points: value labels and tempo labels. */
    const juce::Font& label();
    /** 13 points. */
    const juce::Font& toggle();
    /** 13 points: the title and the preset name. */
    const juce::Font& title();
    /** 14 points: the ratio control's numerator and denominator. */
    const juce::Font& time();
    /** 16 points. */
    const juce::Font& group();
} // namespace Fonts
} // namespace kelmarund
