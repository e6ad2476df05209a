#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace kelmarund
{
/** One settings file in JUCE's XML form of a properties file: a PROPERTIES root holding one VALUE
    element per key, with the attributes "name" and "val". It is read through the parser for
    outside XML and written exactly as juce::PropertiesFile writes it; juce::PropertiesFile itself
    is never used, since it reads a file with JUCE's own XML parser (a binary file too) before
    anyone could check it. A file that exists but is not such a document is refused: nothing is
    read from it and it is never overwritten.

    Only the given keys are read and written, each value in a bounded form, so a file this class
    writes is always small enough to be read again: every value the plug-in stores is a number, and
    a stored text longer than any number's is kept as the number it reads as. */
class SettingsFile : public juce::PropertySet
{
public:
    SettingsFile (juce::File fileToUse, juce::StringArray keysToKeep);

    /** Saves a pending change, as juce::PropertiesFile does when it is destroyed. */
    ~SettingsFile() override;

    /** False for a file that exists but was refused. */
    bool isValidFile() const noexcept { return loadedOk; }

    /** Writes the file when a value changed since it was last written; true when nothing is left
        to write. */
    bool saveIfNeeded();

protected:
    void propertyChanged() override;

private:
    bool load();
    bool save();

    const juce::File file;
    const juce::StringArray keys;
    bool loadedOk = false;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
    JUCE_DECLARE_NON_MOVEABLE (SettingsFile)
};
} // namespace kelmarund
