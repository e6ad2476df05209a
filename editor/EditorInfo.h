#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelmarund
{
/** The editor's size-and-scale record: filled by the outer editor before the panel is built, read
    and updated by the panel's scale buttons. */
struct Kelmarund_EditorInfo
{
    juce::Component* editorComponent = nullptr;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    float scaleStep = 0.0f;
    float minScale = 0.0f;
    float maxScale = 0.0f;
};

/** Limits a scale to the record's range; a value that is not a number becomes the minimum. */
float clampEditorScale (const Kelmarund_EditorInfo& info, float value) noexcept;

/** Resizes the record's editor component to the logical size times the current scale, keeping its
    position; the component is hidden for the change. */
void applyEditorScale (const Kelmarund_EditorInfo& info);
} // namespace kelmarund
