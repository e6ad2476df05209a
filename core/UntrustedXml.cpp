#include "UntrustedXml.h"

#include <expat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kelmarund
{
namespace
{
    constexpr juce::uint32 kStateBlockMagic = 0x21324356;

    /** Builds the element tree from expat's events. expat itself keeps no recursion per level and
        checks the UTF-8, so the limits left to enforce here are the nesting, the number of
        attributes and the document type. */
    class TreeBuilder
    {
    public:
        std::unique_ptr<juce::XmlElement> parse (const char* data, size_t size)
        {
            // The encoding is fixed: a declaration naming another one is not followed.
            parser = XML_ParserCreate ("UTF-8");

            if (parser == nullptr)
                return {};

            XML_SetUserData (parser, this);
            XML_SetElementHandler (parser, startElement, endElement);
            XML_SetCharacterDataHandler (parser, characterData);
            XML_SetStartDoctypeDeclHandler (parser, startDocumentType);
            // With no external entity handler expat opens nothing itself; parameter entities stay off.
            XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);

            const auto parsed = XML_Parse (parser, data, (int) size, XML_TRUE) == XML_STATUS_OK;
            XML_ParserFree (parser);

            if (! parsed || refused || ! open.empty())
                return {};

            return std::move (root);
        }

    private:
        struct OpenElement
        {
            std::unique_ptr<juce::XmlElement> element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        static TreeBuilder& of (void* userData) { return *static_cast<TreeBuilder*> (userData); }

        static juce::String textOf (const XML_Char* text) { return juce::String::fromUTF8 (text); }

        void refuse()
        {
            refused = true;
            XML_StopParser (parser, XML_FALSE);
        }

        // Text between elements becomes a text element of its own, as juce::XmlDocument makes it;
        // white space alone is dropped.
        void flushText()
        {
            if (! pendingText.empty() && ! open.empty())
            {
                const auto text = juce::String::fromUTF8 (pendingText.data(), (int) pendingText.size());

                if (text.containsNonWhitespaceChars())
                    open.back().children.emplace_back (juce::XmlElement::createTextElement (text));
            }

            pendingText.clear();
        }

        static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
        {
            auto& builder = of (userData);

            if (builder.refused)
                return;

            if ((int) builder.open.size() >= kMaximumXmlNesting)
            {
                builder.refuse();
                return;
            }

            // expat hands over name and value pairs.
            const auto attributeCount = XML_GetSpecifiedAttributeCount (builder.parser) / 2;

            if (attributeCount > kMaximumXmlAttributes)
            {
                builder.refuse();
                return;
            }

            builder.flushText();
            auto element = std::make_unique<juce::XmlElement> (textOf (name));

            for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
                element->setAttribute (juce::Identifier (textOf (attribute[0])), textOf (attribute[1]));

            builder.open.push_back ({ std::move (element), {} });
        }

        static void XMLCALL endElement (void* userData, const XML_Char*)
        {
            auto& builder = of (userData);

            if (builder.refused || builder.open.empty())
                return;

            builder.flushText();
            auto closed = std::move (builder.open.back());
            builder.open.pop_back();

            // Prepending from the last child keeps the order without walking the list per child.
            for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
                closed.element->prependChildElement (child->release());

            if (builder.open.empty())
                builder.root = std::move (closed.element);
            else
                builder.open.back().children.push_back (std::move (closed.element));
        }

        static void XMLCALL characterData (void* userData, const XML_Char* text, int length)
        {
            auto& builder = of (userData);

            if (! builder.refused)
                builder.pendingText.append (text, (size_t) length);
        }

        // A document type can define entities and name other files; none of our formats has one.
        static void XMLCALL startDocumentType (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
        {
            of (userData).refuse();
        }

        XML_Parser parser = nullptr;
        std::vector<OpenElement> open;
        std::unique_ptr<juce::XmlElement> root;
        std::string pendingText;
        bool refused = false;
    };
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0 || sizeInBytes > kMaximumXmlBytes)
        return {};

    return TreeBuilder().parse (static_cast<const char*> (data), sizeInBytes);
}

std::unique_ptr<juce::XmlElement> parseUntrustedXmlFile (const juce::File& file, size_t maximumBytes)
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

    if (bytesRead == 0 || bytesRead > maximumBytes)
        return {};

    return parseUntrustedXml (data.getData(), data.getSize());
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

    auto textBytes = juce::jmin (sizeInBytes - 8, length);

    // A length that reaches the end of the block takes in the zero byte that closes the text.
    if (length >= sizeInBytes - 8 && bytes[8 + textBytes - 1] == 0)
        --textBytes;

    return parseUntrustedXml (bytes + 8, (size_t) textBytes);
}
} // namespace kelmarund
