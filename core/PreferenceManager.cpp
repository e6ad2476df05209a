#include "PreferenceManager.h"

#include "ProductConstants.h"

#include <cmath>

namespace kelmarund
{
namespace
{
    // The settings the plug-in reads and writes; any other key in the file is dropped.
    const juce::StringArray kKeptKeys { "EditorScale" };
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

SettingsFile* PreferenceManager::getUsableUserSettings()
{
    // Both files are read once, on first use, and kept for the instance's whole life.
    if (userSettings == nullptr)
    {
        auto options = applicationProperties.getStorageParameters();
        options.commonToAllUsers = true;
        commonSettings = std::make_unique<SettingsFile> (options.getDefaultFile(), kKeptKeys);
        options.commonToAllUsers = false;
        userSettings = std::make_unique<SettingsFile> (options.getDefaultFile(), kKeptKeys);
        userSettings->setFallbackPropertySet (commonSettings.get());
    }

    // A file that exists but is not a settings file is never overwritten.
    return userSettings->isValidFile() ? userSettings.get() : nullptr;
}

void PreferenceManager::setPreference (juce::String key, double value)
{
    if (key.isEmpty())
        return;

    if (auto* settings = getUsableUserSettings())
    {
        settings->setValue (key, value);

        // Now rather than later; nothing is written when the value was already stored.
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
