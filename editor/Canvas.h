#pragma once

#include "core/DisplayHistory.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** The dot-matrix display of the delayed signal's recent level: 64 columns of history by 16 rows,
    the left channel on the even rows (oldest at the left), the right channel on the odd rows
    (newest at the left). The owner copies the histories in and repaints. */
class Kelmarund_Canvas : public juce::Component
{
public:
    Kelmarund_Canvas();
    ~Kelmarund_Canvas() override;

    void paint (juce::Graphics& g) override;

    static constexpr int kColumns = kHistoryPoints;
    static constexpr int kRows = 16;

    /** Entry 63 is the newest; entries from 64 on are carried along but not drawn. */
    float leftLevels[kHistorySize] {};
    float rightLevels[kHistorySize] {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_Canvas)
};
} // namespace kelmarund
