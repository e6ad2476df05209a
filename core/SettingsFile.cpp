#include "SettingsFile.h"

#include "UntrustedXml.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>

namespace kelmarund
{
namespace
{
    // A settings file holds one short line per key; anything this large is not ours.
    constexpr size_t kMaximumSettingsFileBytes = 64 * 1024;

    const juce::String kFileTag ("PROPERTIES");
    const juce::String kValueTag ("VALUE");
    const juce::Identifier kNameAttribute ("name");
    const juce::Identifier kValueAttribute ("val");

    // A stored text as it is when it is short; a longer one as the number it reads as, in the
    // shortest text that reads back as the same number ("inf" and "nan" included).
    std::optional<juce::String> boundedValue (const juce::String& text)
    {
        if (text.length() <= kMaximumNumberTextLength)
            return text;

        const auto number = text.getDoubleValue();
        std::array<char, 64> buffer {};
        const auto [end, error] = std::to_chars (buffer.data(), buffer.data() + buffer.size(), number);

        if (error != std::errc())
            return std::nullopt;

        return juce::String (buffer.data(), (size_t) (end - buffer.data()));
    }

    // Tags compared without regard to case, as juce::PropertiesFile compares them.
    bool isValueElement (const juce::XmlElement& element)
    {
        return ! element.isTextElement() && element.getTagName().equalsIgnoreCase (kValueTag) && element.getStringAttribute (kNameAttribute).isNotEmpty() && element.hasAttribute (kValueAttribute.toString()) && element.getFirstChildElement() == nullptr;
    }
} // namespace

SettingsFile::SettingsFile (juce::File fileToUse, juce::StringArray keysToKeep)
    : PropertySet (false)
    , file (std::move (fileToUse))
    , keys (std::move (keysToKeep))
{
    loadedOk = load();
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
}

bool SettingsFile::load()
{
    // A missing file is an empty one; a dangling link counts as missing, as it does for JUCE.
    std::error_code error;

    if (! std::filesystem::exists (std::filesystem::path (file.getFullPathName().toStdString()), error))
        return true;

    const auto xml = parseUntrustedXmlFile (file, kMaximumSettingsFileBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (kFileTag))
        return false;

    // Text, other elements, and values held elsewhere than in "val" (JUCE stores an XML value as
    // a child element) are not what this file writes, so such a file is not taken over.
    for (const auto* child : xml->getChildIterator())
        if (! isValueElement (*child))
            return false;

    // Keys of no use to the plug-in are not taken over: written back, they could outgrow the reader.
    for (const auto* child : xml->getChildIterator())
    {
        const auto name = child->getStringAttribute (kNameAttribute);

        if (! keys.contains (name))
            continue;

        if (const auto value = boundedValue (child->getStringAttribute (kValueAttribute)))
            getAllProperties().set (name, *value);
    }

    return true;
}

bool SettingsFile::saveIfNeeded()
{
    const juce::ScopedLock lock (getLock());
    return ! needsWriting || save();
}

bool SettingsFile::save()
{
    if (! loadedOk || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    juce::XmlElement document (kFileTag);
    const auto& properties = getAllProperties();

    for (int i = 0; i < properties.size(); ++i)
    {
        // Bounded here too, for a value set as text rather than read from the file.
        const auto text = boundedValue (properties.getAllValues()[i]);

        if (! keys.contains (properties.getAllKeys()[i]) || ! text.has_value())
            continue;

        auto* value = document.createNewChildElement (kValueTag);
        value->setAttribute (kNameAttribute, properties.getAllKeys()[i]);
        value->setAttribute (kValueAttribute, *text);
    }

    // JUCE writes through a temporary file, so a failed write leaves the old file whole.
    if (! document.writeTo (file, {}))
        return false;

    needsWriting = false;
    return true;
}

void SettingsFile::propertyChanged()
{
    const juce::ScopedLock lock (getLock());
    needsWriting = true;
}
} // namespace kelmarund
