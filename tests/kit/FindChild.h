#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The first component of the given type below parent, searched depth first. */
template <typename Type>
Type* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<Type*> (child))
            return found;

        if (auto* found = findChild<Type> (*child))
            return found;
    }

    return nullptr;
}
