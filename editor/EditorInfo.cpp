#include "EditorInfo.h"

namespace kelmarund
{
float clampEditorScale (const Kelmarund_EditorInfo& info, float value) noexcept
{
    // Negated so that a value that is not a number fails the test and lands on the minimum.
    if (! (value >= info.minScale))
        return info.minScale;

    if (value > info.maxScale)
        return info.maxScale;

    return value;
}

void applyEditorScale (const Kelmarund_EditorInfo& info)
{
    auto* component = info.editorComponent;

    if (component == nullptr)
        return;

    // Single precision, truncated: the stored scales give the sizes users already know.
    const auto width = (int) ((float) info.width * info.scale);
    const auto height = (int) ((float) info.height * info.scale);

    component->setVisible (false);
    component->setBounds (component->getX(), component->getY(), width, height);
    component->setVisible (true);
}
} // namespace kelmarund
