#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace widgettest
{
/** The display drawn the plain way, one path filled per dot and nothing kept between paints: the
    picture the editor's canvas must reproduce. For comparisons only. */
class ReferenceCanvas : public juce::Component
{
public:
    ReferenceCanvas();

    void paint (juce::Graphics& g) override;

    float leftLevels[256] {};
    float rightLevels[256] {};
};
} // namespace widgettest
