#pragma once

#include "DotMatrix.h"
#include "core/DisplayHistory.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** The dot-matrix display of the delayed signal's recent level: 64 columns of history by 16 rows,
    the left channel on the even rows (oldest at the left), the right channel on the odd rows
    (newest at the left). The owner hands the histories in with setLevels, which repaints only the
    dots that look different; the dots are drawn from a picture kept at the screen's resolution. */
class Kelmarund_Canvas : public juce::Component
{
public:
    Kelmarund_Canvas();
    ~Kelmarund_Canvas() override;

    void paint (juce::Graphics& g) override;
    void colourChanged() override;

    /** Copies kHistorySize entries of each history into leftLevels and rightLevels and repaints
        the area of the dots whose opacity changed; nothing when none did. */
    void setLevels (const float* left, const float* right);

    static constexpr int kColumns = DotMatrix::kColumns;
    static constexpr int kRows = DotMatrix::kRows;

    /** Entry 63 is the newest; entries from 64 on are carried along but not drawn. Whoever writes
        them directly repaints the canvas. */
    float leftLevels[kHistorySize] {};
    float rightLevels[kHistorySize] {};

private:
    /** Where the canvas's origin lands in device pixels, for a context that paints it. */
    juce::Point<float> deviceOrigin (float deviceScale) const;

    DotMatrix matrix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Canvas)
};
} // namespace kelmarund
