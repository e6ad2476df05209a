#include "UntrustedXml.h"

#include <cstring>
#include <filesystem>

namespace kelmarund
{
namespace
{
    // Our documents nest three levels deep; this leaves room for foreign files while keeping the
    // parser's recursion far from any thread's stack limit.
    constexpr int kMaximumNesting = 64;

    constexpr juce::uint32 kStateBlockMagic = 0x21324356;

    const char* skipPast (const char* text, const char* terminator) noexcept
    {
        const auto* found = std::strstr (text, terminator);
        return found != nullptr ? found + std::strlen (terminator) : text + std::strlen (text);
    }

    bool isDeclaringDocumentType (const char* text) noexcept
    {
        return juce::CharacterFunctions::compareIgnoreCaseUpTo (juce::CharPointer_UTF8 (text),
                   juce::CharPointer_ASCII ("<!DOCTYPE"),
                   9) == 0;
    }

    // A conservative scan: it may count deeper than the parser would go, never shallower.
    bool isAcceptableMarkup (const char* text) noexcept
    {
        int depth = 0;

        while (*text != 0)
        {
            if (*text != '<')
            {
                ++text;
                continue;
            }

            if (std::strncmp (text, "<!--", 4) == 0)
            {
                text = skipPast (text + 4, "-->");
                continue;
            }

            if (std::strncmp (text, "<![CDATA[", 9) == 0)
            {
                text = skipPast (text + 9, "]]>");
                continue;
            }

            if (isDeclaringDocumentType (text))
                return false;

            if (text[1] == '?')
            {
                text = skipPast (text + 2, "?>");
                continue;
            }

            if (text[1] == '/')
            {
                depth = juce::jmax (0, depth - 1);
                text += 2;
                continue;
            }

            if (++depth > kMaximumNesting)
                return false;

            // Find the end of the tag, skipping quoted attribute values, to see if it closes itself.
            char quote = 0;
            char previous = 0;

            for (++text; *text != 0; ++text)
            {
                if (quote != 0)
                {
                    if (*text == quote)
                        quote = 0;
                }
                else if (*text == '"' || *text == '\'')
                {
                    quote = *text;
                }
                else if (*text == '>')
                {
                    break;
                }

                previous = *text;
            }

            if (previous == '/')
                depth = juce::jmax (0, depth - 1);
        }

        return true;
    }
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    if (text.isEmpty())
        return {};

    // JUCE's parser steps over a multi-byte sequence without looking at its bytes, so a lead
    // byte at the very end would carry it past the end of the text.
    const auto* raw = text.toRawUTF8();

    if (! juce::CharPointer_UTF8::isValidString (raw, (int) text.getNumBytesAsUTF8()) || ! isAcceptableMarkup (raw))
        return {};

    // A document built from text has no input source, so nothing outside the text is ever read.
    juce::XmlDocument document (text);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parseUntrustedXmlFile (const juce::File& file, juce::int64 maximumBytes)
{
    // Only regular files: opening a pipe or a device could block or never end.
    std::error_code error;
    const auto path = std::filesystem::path (file.getFullPathName().toStdString());

    if (! std::filesystem::is_regular_file (path, error))
        return {};

    juce::FileInputStream input (file);

    if (! input.openedOk())
        return {};

    // Read one byte more than allowed, so a file that grew since it was listed is still refused.
    juce::MemoryBlock data;
    const auto bytesRead = input.readIntoMemoryBlock (data, (ssize_t) maximumBytes + 1);

    if (bytesRead == 0 || (juce::int64) bytesRead > maximumBytes)
        return {};

    return parseUntrustedXml (juce::String::createStringFromData (data.getData(), (int) data.getSize()));
}

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const auto readWord = [bytes] (int offset)
    {
        return juce::ByteOrder::makeInt (bytes[offset], bytes[offset + 1], bytes[offset + 2], bytes[offset + 3]);
    };

    if (readWord (0) != kStateBlockMagic)
        return {};

    const auto length = (int) readWord (4);

    if (length <= 0)
        return {};

    const auto textBytes = juce::jmin (sizeInBytes - 8, length);
    return parseUntrustedXml (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), textBytes));
}
} // namespace kelmarund
