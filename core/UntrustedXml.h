#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace kelmarund
{
// Readers for XML that comes from outside the plug-in: host projects, preset files. They return
// null for anything that is not a plain XML document of a sensible size, and never read past the
// bytes they are given.

/** The largest preset file that is read; real ones are a couple of kilobytes. */
constexpr juce::int64 kMaximumPresetFileBytes = 1024 * 1024;

/** Parses a whole document. Refuses text that is not valid UTF-8 (the parser would step past its
    end), document type declarations (they can pull in other files and expand entities without
    bound) and nesting deeper than any of our formats could need (the parser recurses once per
    level). */
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);

/** Reads at most maximumBytes from a regular file and parses it; null for a missing, special,
    empty or larger file. */
std::unique_ptr<juce::XmlElement> parseUntrustedXmlFile (const juce::File& file, juce::int64 maximumBytes);

/** Unpacks a block written by juce::AudioProcessor::copyXmlToBinary: the magic number, a 32-bit
    length, the text. A length beyond the given bytes is cut to them. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);
} // namespace kelmarund
