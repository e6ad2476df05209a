#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** A flat button drawn as one of six stroked line icons; it fires on mouse-down. */
class Kelmarund_ShapeButton : public juce::TextButton
{
public:
    /** The icons, by number. */
    enum Shape : int
    {
        cornerTopLeft = 0,
        cornerBottomRight = 1,
        chevronLeft = 2,
        chevronRight = 3,
        plus = 4,
        roundedRectangle = 5
    };

    Kelmarund_ShapeButton();
    ~Kelmarund_ShapeButton() override;

    /** Chooses the icon; a number outside 0 to 5 draws nothing. Repaints only on a change. */
    void setShape (int newShape);

    void paint (juce::Graphics& g) override;

private:
    int shape = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_ShapeButton)
};
} // namespace kelmarund
