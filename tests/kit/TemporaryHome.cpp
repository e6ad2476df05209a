/*
 * Swaps the process-wide HOME for a fresh folder between construction and destruction. The scale
 * helpers build and parse the settings XML themselves, so a test can prepare or inspect the file
 * without going through the code it checks.
 */
#include "TemporaryHome.h"

#include <cstdlib>

namespace testkit
{
ScopedTemporaryHome::ScopedTemporaryHome()
    : previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    , home (juce::File::createTempFile ("home"))
{
    home.createDirectory();
    // The last argument makes setenv replace an existing value; with 0 an inherited HOME would
    // stay in force.
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
}

ScopedTemporaryHome::~ScopedTemporaryHome()
{
    // HOME is put back before the folder is deleted, so it does not name a folder that is gone.
    setenv ("HOME", previousHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

void ScopedTemporaryHome::writeStoredScale (const juce::String& text) const
{
    juce::XmlElement root ("PROPERTIES");
    auto* value = root.createNewChildElement ("VALUE");
    value->setAttribute ("name", "EditorScale");
    value->setAttribute ("val", text);

    auto file = settingsFile();
    file.getParentDirectory().createDirectory();
    root.writeTo (file);
}

juce::String ScopedTemporaryHome::readStoredScale() const
{
    if (auto xml = juce::XmlDocument::parse (settingsFile()))
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            if (value->getStringAttribute ("name") == "EditorScale")
                return value->getStringAttribute ("val");

    return {};
}
} // namespace testkit
