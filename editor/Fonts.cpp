#include "Fonts.h"

#include "KelmarundResources.h"

namespace kelmarund
{
namespace
{
    struct FontSet
    {
        // The typeface is made once here and shared by all seven fonts.
        juce::Font DINosaur { juce::Typeface::createSystemTypefaceFor (KelmarundResources::B612Regular_otf,
            (size_t) KelmarundResources::B612Regular_otfSize) };
        juce::Font bigger = DINosaur.withPointHeight (12.0f);
        juce::Font label = DINosaur.withPointHeight (10.0f);
        juce::Font toggle = DINosaur.withPointHeight (13.0f);
        juce::Font title = DINosaur.withPointHeight (13.0f);
        juce::Font time = DINosaur.withPointHeight (14.0f);
        juce::Font group = DINosaur.withPointHeight (16.0f);
    };

    // Built on first use rather than among the module's static initialisers: the typeface needs
    // JUCE's own font machinery, whose statics live in other translation units with no defined order.
    const FontSet& fonts()
    {
        static const FontSet set;
        return set;
    }
} // namespace

namespace Fonts
{
    const juce::Font& DINosaur()
    {
        return fonts().DINosaur;
    }
    const juce::Font& bigger()
    {
        return fonts().bigger;
    }
    const juce::Font& label()
    {
        return fonts().label;
    }
    const juce::Font& toggle()
    {
        return fonts().toggle;
    }
    const juce::Font& title()
    {
        return fonts().title;
    }
    const juce::Font& time()
    {
        return fonts().time;
    }
    const juce::Font& group()
    {
        return fonts().group;
    }
} // namespace Fonts
} // namespace kelmarund
