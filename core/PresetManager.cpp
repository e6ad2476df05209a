#include "PresetManager.h"

#include "ProductConstants.h"
#include "UntrustedXml.h"

#include <cmath>

namespace kelmarund
{
namespace
{
    const juce::Identifier kParametersType ("Parameters");
    const juce::Identifier kParameterType ("PARAM");
    const juce::Identifier kIdProperty ("id");
    const juce::Identifier kValueProperty ("value");

    const juce::XmlElement* findParametersChild (const juce::XmlElement& root)
    {
        for (const auto* child : root.getChildIterator())
            if (child->getTagName().equalsIgnoreCase (kParametersType.toString()))
                return child;

        return nullptr;
    }

    // A decimal number as JUCE writes one, with an optional exponent ("-12.5", "1e-05"), and
    // white space around it as JUCE's reader allows.
    bool isNumberText (const juce::String& text)
    {
        const auto trimmed = text.trim();
        auto p = trimmed.getCharPointer();
        const auto digits = [&p]
        {
            int count = 0;

            for (; *p >= '0' && *p <= '9'; ++p)
                ++count;

            return count;
        };

        if (*p == '-' || *p == '+')
            ++p;

        auto mantissaDigits = digits();

        if (*p == '.')
        {
            ++p;
            mantissaDigits += digits();
        }

        if (mantissaDigits == 0)
            return false;

        if (*p == 'e' || *p == 'E')
        {
            ++p;

            if (*p == '-' || *p == '+')
                ++p;

            if (digits() == 0)
                return false;
        }

        return p.isEmpty();
    }

    void showAlertAsync (const juce::MessageBoxOptions& options)
    {
        juce::NativeMessageBox::showAsync (options, static_cast<juce::ModalComponentManager::Callback*> (nullptr));
    }
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
    , currentPresetPath (kDefaultPresetPath)
    , alertFunction (showAlertAsync)
{
}

juce::File PresetManager::fileFromPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::File PresetManager::getCurrentPresetFile() const
{
    return fileFromPath (getCurrentPresetPath());
}

juce::Array<juce::File> PresetManager::getPresetList() const
{
    juce::Array<juce::File> presets;
    const auto folder = getCurrentPresetFile().getParentDirectory();

    // The folder itself, not a search path built from it: a folder name may contain the search
    // path's separator. Hidden files are listed too.
    if (folder != juce::File() && folder.isDirectory())
        presets = folder.findChildFiles (juce::File::findFiles, false, kPresetExtension);

    return presets;
}

void PresetManager::loadPreset (juce::File file)
{
    const auto xml = parseUntrustedXmlFile (file);

    if (xml == nullptr)
        return;

    if (xml->getTagName() != kManufacturer || xml->getStringAttribute ("product") != kProductName)
    {
        showAlertForPreset (file.getFileNameWithoutExtension());
        return;
    }

    const auto* parametersXml = findParametersChild (*xml);

    if (parametersXml == nullptr)
        return;

    replaceParameters (*parametersXml);
    setCurrentPresetPath (file.getFullPathName());
}

void PresetManager::loadNextPreset()
{
    stepThroughPresets (1);
}

void PresetManager::loadPreviousPreset()
{
    stepThroughPresets (-1);
}

void PresetManager::stepThroughPresets (int step)
{
    auto presets = getPresetList();
    presets.sort();

    const auto index = presets.indexOf (getCurrentPresetFile());

    if (index < 0)
    {
        loadPreset (juce::File (kDefaultPresetPath));
        return;
    }

    const auto count = presets.size();
    loadPreset (presets.getReference ((index + step + count) % count));
}

void PresetManager::savePreset (juce::File file)
{
    juce::XmlElement preset (kManufacturer);

    if (auto state = parameters.copyState().createXml())
        preset.addChildElement (state.release());

    preset.setAttribute ("product", kProductName);
    preset.setAttribute ("version", kProductVersion);

    if (preset.writeTo (file))
        setCurrentPresetPath (file.getFullPathName());
}

void PresetManager::setCurrentPresetPath (juce::String path)
{
    {
        const juce::ScopedLock lock (pathLock);
        currentPresetPath = std::move (path);
    }

    sendChangeMessage();
}

juce::String PresetManager::getCurrentPresetPath() const
{
    const juce::ScopedLock lock (pathLock);
    return currentPresetPath;
}

juce::String PresetManager::getCurrentPresetName() const
{
    // Parsed where this platform can (on Windows that turns the default preset's forward slashes
    // into separators); any other restored text is taken as it stands.
    const auto path = getCurrentPresetPath();
    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path)
                                                        : juce::File::createFileWithoutCheckingPath (path);
    return file.getFileNameWithoutExtension();
}

std::unique_ptr<juce::XmlElement> PresetManager::createStateXml()
{
    auto state = std::make_unique<juce::XmlElement> (kManufacturer);

    // copyState brings the tree up to date with the parameters first, so a value set moments
    // before the host saves is in the block.
    if (auto parametersXml = parameters.copyState().createXml())
        state->addChildElement (parametersXml.release());

    state->setAttribute ("presetPath", getCurrentPresetPath());
    return state;
}

void PresetManager::applyStateXml (const juce::XmlElement* xml)
{
    if (xml == nullptr || xml->getTagName() != kManufacturer)
        return;

    if (const auto* parametersXml = findParametersChild (*xml))
        replaceParameters (*parametersXml);

    // A path longer than any real one is dropped like an absent one: saved again it could grow past
    // what the state reader takes (JUCE writes each non-ASCII character as a character reference).
    const auto path = xml->getStringAttribute ("presetPath");

    if (path.isNotEmpty() && path.length() <= kMaximumPresetPathLength)
        setCurrentPresetPath (path);
}

void PresetManager::replaceParameters (const juce::XmlElement& parametersXml)
{
    // Only what the parameter tree reads is kept: for each of our parameters the entry it applies
    // (the last one naming it), as a PARAM element with "id" and "value" in the entries' order.
    // Anything else would be written into every later save, which could then outgrow its reader.
    // Keep the tree's own type whatever the letter case of the stored tag, so what is saved next
    // is in the same form as always.
    juce::ValueTree state (kParametersType);

    for (const auto* child : parametersXml.getChildIterator())
    {
        if (child->isTextElement())
            continue;

        // Read as juce::ValueTree::fromXml reads attributes, so an entry means what it meant before.
        juce::NamedValueSet properties;
        properties.setFromXmlAttributes (*child);
        const auto id = properties[kIdProperty].toString();

        if (parameters.getParameter (id) == nullptr)
            continue;

        // A later entry for the same parameter is the one the tree applies.
        state.removeChild (state.getChildWithProperty (kIdProperty, id), nullptr);

        juce::ValueTree entry (kParameterType);
        entry.setProperty (kIdProperty, id, nullptr);

        // Text that is no number would read as 0 and "nan" as NaN, a number too large as infinity;
        // such an entry falls back to the parameter's default, as a missing value does.
        if (const auto* stored = properties.getVarPointer (kValueProperty); stored != nullptr && stored->isString())
        {
            const auto text = stored->toString();
            const auto number = (double) *stored;

            if (isNumberText (text) && std::isfinite (number))
                entry.setProperty (kValueProperty, text.length() <= kMaximumNumberTextLength ? *stored : juce::var ((double) (float) number), nullptr);
        }

        state.appendChild (entry, nullptr);
    }

    parameters.replaceState (state);
}

void PresetManager::showAlertForPreset (const juce::String& presetName)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle (kManufacturer + " " + kProductName)
                             .withMessage ("Unable to read data from preset \"" + presetName + "\": incompatible format. Please remove this file from the preset folder.")
                             .withButton (TRANS ("OK"));

    if (alertFunction != nullptr)
        alertFunction (options);
}

void PresetManager::setAlertFunction (AlertFunction newAlertFunction)
{
    alertFunction = std::move (newAlertFunction);
}
} // namespace kelmarund
