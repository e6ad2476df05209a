#include "SettingsFile.h"

#include "UntrustedXml.h"

#include <filesystem>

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

    // Tags compared without regard to case, as juce::PropertiesFile compares them.
    bool isValueElement (const juce::XmlElement& element)
    {
        return ! element.isTextElement() && element.getTagName().equalsIgnoreCase (kValueTag) && element.getStringAttribute (kNameAttribute).isNotEmpty() && element.hasAttribute (kValueAttribute.toString()) && element.getFirstChildElement() == nullptr;
    }
} // namespace

SettingsFile::SettingsFile (juce::File fileToUse)
    : PropertySet (false)
    , file (std::move (fileToUse))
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

    for (const auto* child : xml->getChildIterator())
        getAllProperties().set (child->getStringAttribute (kNameAttribute), child->getStringAttribute (kValueAttribute));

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
        auto* value = document.createNewChildElement (kValueTag);
        value->setAttribute (kNameAttribute, properties.getAllKeys()[i]);
        value->setAttribute (kValueAttribute, properties.getAllValues()[i]);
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
