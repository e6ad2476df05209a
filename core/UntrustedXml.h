#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace kelmarund
{
// Readers for XML that comes from outside the plug-in: host projects, preset files, the settings
// file. They return null for anything that is not a well-formed document of a sensible size, and
// never read past the bytes they are given. No byte they are given reaches JUCE's own XML parser.

/** The largest document that is parsed; ours are a few kilobytes. */
constexpr size_t kMaximumXmlBytes = 1024 * 1024;

/** The deepest nesting that is parsed, the root being level 1; ours nest three levels deep. */
constexpr int kMaximumXmlNesting = 64;

/** The most attributes one element may have; ours have at most three. juce::XmlElement adds an
    attribute by walking the ones it has, so a megabyte of them on one element would take seconds. */
constexpr int kMaximumXmlAttributes = 256;

/** The longest number text kept as it came from a state, preset or settings file: longer than any
    text JUCE writes for a number. A longer one is kept as the number it reads as, so that what is
    saved again stays as small as the reader needs it. */
constexpr int kMaximumNumberTextLength = 64;

/** Parses a whole document of UTF-8 bytes. Refuses invalid UTF-8 and characters XML does not
    allow (a zero byte among them), any document type declaration (no entity is expanded and no
    other file is ever opened), more than kMaximumXmlBytes, nesting deeper than
    kMaximumXmlNesting and more attributes on an element than kMaximumXmlAttributes. Comments and processing instructions are skipped; text that is only white
    space between elements is dropped, as juce::XmlDocument drops it. */
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* data, size_t sizeInBytes);

/** Reads at most maximumBytes from a regular file and parses it; null for a missing, special,
    empty or larger file. */
std::unique_ptr<juce::XmlElement> parseUntrustedXmlFile (const juce::File& file, size_t maximumBytes = kMaximumXmlBytes);

/** Unpacks a block written by juce::AudioProcessor::copyXmlToBinary: the magic number, a 32-bit
    length, the text, a zero byte. A length beyond the given bytes is cut to them. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);
} // namespace kelmarund
