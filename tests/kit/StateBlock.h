#pragma once

#include <juce_core/juce_core.h>

/** Packs text into a plug-in state block (magic, length, text, zero byte), without the VST3
    client's trailer: the form an older host project holds and a host hands back. */
inline juce::MemoryBlock makeStateBlock (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return block;
}
