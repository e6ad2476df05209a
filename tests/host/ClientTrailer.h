#pragma once

#include <juce_data_structures/juce_data_structures.h>

/* The trailer that JUCE's VST3 client appends to the plug-in's state block: a 64-bit zero, the
   private tree ("JUCEPrivateData", holding "Bypass") in JUCE's tree stream form, the tree's size as
   64 bits, then the 15 characters of the tree's name. */
namespace brannox::test
{
inline const juce::String kTrailerTag = "JUCEPrivateData";

/** A component block split into the plug-in's own state and the VST3 client's trailer. */
struct SplitBlock
{
    juce::MemoryBlock own;
    juce::ValueTree privateData;
    bool hasTrailer = false;
};

inline juce::int64 readInt64 (const juce::MemoryBlock& block, size_t offset)
{
    juce::int64 value = 0;
    block.copyTo (&value, (int) offset, sizeof (value));
    return (juce::int64) juce::ByteOrder::swapIfBigEndian ((juce::uint64) value);
}

/** Splits a block the module wrote; a block without the trailer is all the plug-in's own. */
inline SplitBlock split (const juce::MemoryBlock& block)
{
    SplitBlock result;
    const auto size = block.getSize();
    const auto tagSize = (size_t) kTrailerTag.length();

    if (size < tagSize + 16 || juce::String (static_cast<const char*> (block.getData()) + size - tagSize, tagSize) != kTrailerTag)
    {
        result.own = block;
        return result;
    }

    const auto treeSize = (size_t) readInt64 (block, size - tagSize - 8);
    const auto treeStart = size - tagSize - 8 - treeSize;
    result.hasTrailer = readInt64 (block, treeStart - 8) == 0;
    result.privateData = juce::ValueTree::readFromData (static_cast<const char*> (block.getData()) + treeStart, treeSize);
    result.own = juce::MemoryBlock (block.getData(), treeStart - 8);
    return result;
}

/** The plug-in's own block followed by a trailer holding these tree bytes, with the size field
    set to `declaredSize` (the true size of the tree bytes when a real client writes it). */
inline juce::MemoryBlock withTrailer (const juce::MemoryBlock& own, const juce::MemoryBlock& tree, juce::int64 declaredSize)
{
    juce::MemoryOutputStream out;
    out.write (own.getData(), own.getSize());
    out.writeInt64 (0);
    out.write (tree.getData(), tree.getSize());
    out.writeInt64 (declaredSize);
    out << kTrailerTag;
    return out.getMemoryBlock();
}

/** A private tree in JUCE's stream form. */
inline juce::MemoryBlock treeBytes (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}
} // namespace brannox::test
