#include "PreferenceManager.h"

#include "ProductConstants.h"

#include <cmath>
#include <filesystem>

namespace kelmarund
{
namespace
{
    // A settings file holds one short line per key; anything this large is not ours.
    constexpr juce::int64 kMaximumSettingsFileBytes = 64 * 1024;

    bool isReadableSettingsFile (const juce::File& file)
    {
        std::error_code error;
        const auto path = std::filesystem::path (file.getFullPathName().toStdString());

        if (! std::filesystem::exists (path, error))
            return true;

        return std::filesystem::is_regular_file (path, error) && file.getSize() <= kMaximumSettingsFileBytes;
    }
} // namespace

PreferenceManager::PreferenceManager()
    : manufacturerName (kManufacturer)
    , productName (kProductName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName;
    options.filenameSuffix = ".settings";
    options.folderName = manufacturerName + "/" + productName + "/";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

    applicationProperties.setStorageParameters (options);
}

juce::PropertiesFile* PreferenceManager::getUsableUserSettings()
{
    // Checked once, before JUCE first reads the file: a special file could block the reader and a
    // huge one would be read whole. A refused file is left alone for the instance's whole life.
    if (! userFileChecked)
    {
        userFileChecked = true;
        auto options = applicationProperties.getStorageParameters();
        options.commonToAllUsers = false;
        userFileRefused = ! isReadableSettingsFile (options.getDefaultFile());
    }

    if (userFileRefused)
        return nullptr;

    auto* settings = applicationProperties.getUserSettings();

    // A file that exists but is not a settings file is never overwritten.
    return settings != nullptr && settings->isValidFile() ? settings : nullptr;
}

void PreferenceManager::setPreference (juce::String key, double value)
{
    if (key.isEmpty())
        return;

    if (auto* settings = getUsableUserSettings())
    {
        settings->setValue (key, value);

        // Now rather than after JUCE's delay; nothing is written when the value was already stored.
        settings->saveIfNeeded();
    }
}

double PreferenceManager::getPreference (juce::String key, double defaultValue)
{
    auto* settings = getUsableUserSettings();

    if (settings == nullptr)
        return defaultValue;

    const auto value = settings->getDoubleValue (key, defaultValue);

    // "nan" or "inf" in the file would otherwise reach the editor's scale untouched.
    return std::isfinite (value) ? value : defaultValue;
}
} // namespace kelmarund
