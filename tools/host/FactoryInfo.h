#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace brannox::host
{
/** One class a VST3 factory registers, as its class-info records give it. */
struct FactoryClassInfo
{
    std::array<juce::uint8, 16> classId {};
    juce::String name;
    juce::String category;
    int cardinality = 0;

    // From PClassInfo2 (IPluginFactory2); empty when the factory lacks that interface.
    juce::String subCategories;
    juce::String vendor;
    juce::String version;
    juce::String sdkVersion;
    juce::uint32 classFlags = 0;

    /** The identifier as four 32-bit words in hex, e.g. "ABCDEF01 9182FAEB 4B4C4D44 62726E78". */
    juce::String classIdText() const;
};

/** The module's entry and exit points besides GetPluginFactory, named per platform. */
#if JUCE_WINDOWS
inline constexpr const char* kModuleEntryName = "InitDll";
inline constexpr const char* kModuleExitName = "ExitDll";
#else
inline constexpr const char* kModuleEntryName = "ModuleEntry";
inline constexpr const char* kModuleExitName = "ModuleExit";
#endif

/** What a host reads from a module before creating anything: its entry points and its factory. */
struct FactoryInfo
{
    juce::File library;
    bool hasGetPluginFactory = false;
    bool hasModuleEntry = false;
    bool hasModuleExit = false;

    juce::String vendor;
    juce::String url;
    juce::String email;
    juce::int32 flags = 0;

    bool hasFactory2 = false;
    bool hasFactory3 = false;
    std::vector<FactoryClassInfo> classes;

    /** Empty when the module loaded and gave a factory. */
    juce::String error;

    bool loaded() const noexcept { return error.isEmpty(); }
};

/** The shared library inside a bundle folder (Contents/<arch>-linux/<name>.so, on Windows
    Contents/<arch>-win/<name>.vst3), or the path itself when it already names a file. */
juce::File findModuleLibrary (const juce::File& moduleOrBundle);

/** Opens the module's shared library, runs ModuleEntry, reads the factory through the VST3 factory
    interfaces, then releases the factory, runs ModuleExit and closes the library. */
FactoryInfo readFactoryInfo (const juce::File& moduleOrBundle);
} // namespace brannox::host
