#pragma once

#include <juce_core/juce_core.h>

#include <ostream>
#include <string>
#include <vector>

/** The files of a corpus folder (tests/corpus/<kind>), sorted, so a file put there joins the
    tables that read the folder without any change to the tests. */
inline std::vector<juce::File> corpusFiles (const juce::String& kind, const juce::String& pattern = "*")
{
    auto found = juce::File (BRANNOX_CORPUS_DIR).getChildFile (kind).findChildFiles (juce::File::findFiles, false, pattern);
    found.sort();
    return { found.begin(), found.end() };
}

/** A file's name as a test name: letters and digits kept, anything else as an underscore. */
inline std::string corpusTestName (const juce::File& file)
{
    std::string name;

    for (const auto c : file.getFileName().toStdString())
        name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';

    return name;
}

namespace juce
{
/** Names a corpus file in test output instead of dumping its bytes. */
inline void PrintTo (const File& file, std::ostream* os)
{
    *os << file.getFileName();
}
} // namespace juce
