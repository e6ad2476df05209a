#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** A flat button drawn as one centred line of text (the preset name); it fires on mouse-down. */
class Kelmarund_TextButton : public juce::TextButton
{
public:
    Kelmarund_TextButton();
    ~Kelmarund_TextButton() override;

    /** Stores the text and repaints, every time. */
    void setDisplayText (const juce::String& newText);
    const juce::String& getDisplayText() const noexcept { return displayText; }

    void paint (juce::Graphics& g) override;

private:
    juce::String displayText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelmarund_TextButton)
};
} // namespace kelmarund
