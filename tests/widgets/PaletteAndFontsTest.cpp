/*
 * Pins the palette, the colour identifiers and the fonts to fixed values, so a change to a shared
 * constant shows up as a failed test. The palette is compared as packed ARGB numbers, the fonts by
 * size and typeface. The fonts in the table must all lead to one typeface object, and its name
 * must be that of the embedded face.
 */
#include "editor/Colours.h"
#include "editor/Fonts.h"

#include "KelmarundResources.h"

#include <gtest/gtest.h>

namespace
{
struct PaletteEntry
{
    const char* name;
    // A reference, so the entry reads the palette's own object and makes no copy.
    const juce::Colour& colour;
    // Alpha, red, green and blue from the highest byte down; 0x20e65758 is red at alpha 32 of 255.
    juce::uint32 argb;
};

TEST (Palette, HoldsTheFifteenColours)
{
    using namespace kelmarund::Colours;

    const PaletteEntry entries[] = {
        { "background", background, 0xff2a2a2a },
        { "white", white, 0xffdcdcdc },
        { "grey", grey, 0xff808080 },
        { "dark", dark, 0xff404040 },
        { "black", black, 0xff000000 },
        { "red", red, 0xffe65758 },
        { "darkRed", darkRed, 0x20e65758 },
        { "orange", orange, 0xfff4824b },
        { "darkOrange", darkOrange, 0x20f4824b },
        { "yellow", yellow, 0xffd9e360 },
        { "darkYellow", darkYellow, 0x20d9e360 },
        { "green", green, 0xff7fee48 },
        { "darkGreen", darkGreen, 0x207fee48 },
        { "blue", blue, 0xff52b4eb },
        { "darkBlue", darkBlue, 0x2052b4eb },
    };

    for (const auto& entry : entries)
        EXPECT_EQ (entry.colour.getARGB(), entry.argb) << entry.name;

    // Each dark variant is its colour at alpha 0x20.
    EXPECT_EQ (darkRed, red.withAlpha ((juce::uint8) 0x20));
    // The cast picks the byte overload of withAlpha; the other overload takes a float from 0 to 1.
    EXPECT_EQ (darkOrange, orange.withAlpha ((juce::uint8) 0x20));
    EXPECT_EQ (darkYellow, yellow.withAlpha ((juce::uint8) 0x20));
    EXPECT_EQ (darkGreen, green.withAlpha ((juce::uint8) 0x20));
    EXPECT_EQ (darkBlue, blue.withAlpha ((juce::uint8) 0x20));
}

// The numbers are keys for setColour and findColour, so two identifiers with the same number would
// share one colour on a component.
TEST (Palette, ColourIdentifiersHaveTheirValues)
{
    EXPECT_EQ (kelmarund::buttonNormalColourId, 0x2000100);
    EXPECT_EQ (kelmarund::buttonDownColourId, 0x2000101);
    EXPECT_EQ (kelmarund::knobPointerColourId, 0x2000300);
    EXPECT_EQ (kelmarund::knobColourId, 0x2000301);
    EXPECT_EQ (kelmarund::displayColourId, 0x2000400);
    EXPECT_EQ (kelmarund::displayDimColourId, 0x2000401);
    EXPECT_EQ (kelmarund::switchColourId, 0x2000801);
}

TEST (Fonts, AreBuiltOnTheEmbeddedFace)
{
    // Guards the four-byte read below. OTTO is the signature of an OpenType font with CFF
    // outlines.
    ASSERT_GE (KelmarundResources::B612Regular_otfSize, 4);
    EXPECT_EQ (juce::String (KelmarundResources::B612Regular_otf, 4), "OTTO");

    const auto face = kelmarund::Fonts::DINosaur().getTypefacePtr();
    // The face is dereferenced next, so a null pointer must end the test here.
    ASSERT_NE (face, nullptr);
    EXPECT_EQ (face->getName(), "B612");

    // A glyph that the face has comes out as an outline, not as an empty fallback.
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (kelmarund::Fonts::title(), "Brannox 1.0.1", 0.0f, 0.0f);
    juce::Path text;
    arrangement.createPath (text);
    EXPECT_FALSE (text.isEmpty());
}

struct FontEntry
{
    const char* name;
    const juce::Font& (*font)();
    float points;
};

TEST (Fonts, HaveTheirSizesAndShareOneTypeface)
{
    using namespace kelmarund::Fonts;

    // This height is in JUCE's own unit while the table below is in points, so 14 here and 14 for
    // time need not be the same size.
    EXPECT_FLOAT_EQ (DINosaur().getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (DINosaur().getHorizontalScale(), 1.0f);

    const FontEntry entries[] = {
        { "bigger", bigger, 12.0f },
        { "label", label, 10.0f },
        { "toggle", toggle, 13.0f },
        { "title", title, 13.0f },
        { "time", time, 14.0f },
        { "group", group, 16.0f },
    };

    const auto face = DINosaur().getTypefacePtr();

    for (const auto& entry : entries)
    {
        EXPECT_NEAR (entry.font().getHeightInPoints(), entry.points, 1.0e-4f) << entry.name;
        // Compares typeface pointers, so an equal face loaded a second time would fail.
        EXPECT_EQ (entry.font().getTypefacePtr(), face) << entry.name;
    }

    // A second editor reuses the same objects; no new typeface is made.
    EXPECT_EQ (&title(), &title());
    EXPECT_EQ (title().getTypefacePtr(), face);
}
} // namespace
