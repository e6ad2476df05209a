/*
 * Loads a VST3 module directly, without JUCE's plug-in hosting, and copies what its factory says
 * about itself into plain values. A bundle path is first resolved to the shared library inside it,
 * then the library is opened, its exports are looked up, its entry function is run and the factory
 * is queried. Each early return leaves a reason in the error text, and a scope guard undoes the
 * steps already taken. The platform differences sit in a few small wrappers, so the reading code
 * is the same on Windows and elsewhere.
 */
#include "FactoryInfo.h"

#include <pluginterfaces/base/ipluginbase.h>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace brannox::host
{
namespace
{
    using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();
#if JUCE_WINDOWS
    using ModuleEntryFunction = bool (*)();
    using LibraryHandle = HMODULE;
#else
    using ModuleEntryFunction = bool (*) (void*);
    using LibraryHandle = void*;
#endif
    using ModuleExitFunction = bool (*)();

    // The platform's way of opening a module and finding its entry points.
#if JUCE_WINDOWS
    LibraryHandle openLibrary (const juce::File& file)
    {
        return LoadLibraryW (file.getFullPathName().toWideCharPointer());
    }

    void closeLibrary (LibraryHandle handle)
    {
        FreeLibrary (handle);
    }

    template <typename Function>
    Function findFunction (LibraryHandle handle, const char* name)
    {
        return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (handle, name)));
    }

    juce::String lastLibraryError()
    {
        return "error " + juce::String ((int) GetLastError());
    }

    bool callModuleEntry (ModuleEntryFunction entry, LibraryHandle)
    {
        return entry();
    }
#else
    LibraryHandle openLibrary (const juce::File& file)
    {
        // RTLD_NOW makes an unresolved symbol fail here rather than in a later call, and
        // RTLD_LOCAL keeps the module's symbols from resolving those of libraries loaded later.
        return dlopen (file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    }

    void closeLibrary (LibraryHandle handle)
    {
        dlclose (handle);
    }

    template <typename Function>
    Function findFunction (LibraryHandle handle, const char* name)
    {
        return reinterpret_cast<Function> (dlsym (handle, name));
    }

    juce::String lastLibraryError()
    {
        // dlerror clears the message it returns, so a second call in a row would have nothing to
        // report.
        return juce::String (dlerror());
    }

    bool callModuleEntry (ModuleEntryFunction entry, LibraryHandle handle)
    {
        return entry (handle);
    }
#endif

    // The records hold fixed-size char arrays that are not guaranteed to be terminated.
    template <size_t size>
    juce::String fromFixed (const Steinberg::char8 (&text)[size])
    {
        // The length is capped at the array size: a 64-character field with no terminator gives 64
        // bytes instead of reading past its end.
        return juce::String::fromUTF8 (text, (int) strnlen (text, size));
    }

    /** Closes the library (after ModuleExit, when ModuleEntry succeeded) however we leave. */
    struct OpenLibrary
    {
        LibraryHandle handle = nullptr;
        // Stays null until the module's entry function has succeeded, so a failed entry is not
        // followed by an exit call.
        ModuleExitFunction exit = nullptr;

        ~OpenLibrary()
        {
            // The exit function lives in the library, so it has to run before the library is
            // closed.
            if (exit != nullptr)
                exit();

            if (handle != nullptr)
                closeLibrary (handle);
        }
    };

    // Adds one entry per factory index. Later factory interfaces are asked for through
    // queryInterface, which hands out a counted reference, so each one obtained is released again
    // here.
    void readClasses (Steinberg::IPluginFactory& factory, FactoryInfo& info)
    {
        Steinberg::IPluginFactory2* factory2 = nullptr;
        info.hasFactory2 = factory.queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2) == Steinberg::kResultOk && factory2 != nullptr;

        Steinberg::IPluginFactory3* factory3 = nullptr;
        info.hasFactory3 = factory.queryInterface (Steinberg::IPluginFactory3::iid, (void**) &factory3) == Steinberg::kResultOk && factory3 != nullptr;

        // Only the presence of this interface is recorded, so its reference can go at once.
        if (factory3 != nullptr)
            factory3->release();

        for (Steinberg::int32 index = 0; index < factory.countClasses(); ++index)
        {
            FactoryClassInfo entry;
            Steinberg::PClassInfo basic;

            if (factory.getClassInfo (index, &basic) == Steinberg::kResultOk)
            {
                std::copy (std::begin (basic.cid), std::end (basic.cid), entry.classId.begin());
                entry.name = fromFixed (basic.name);
                entry.category = fromFixed (basic.category);
                entry.cardinality = basic.cardinality;
            }

            Steinberg::PClassInfo2 extended;

            if (factory2 != nullptr && factory2->getClassInfo2 (index, &extended) == Steinberg::kResultOk)
            {
                entry.subCategories = fromFixed (extended.subCategories);
                entry.vendor = fromFixed (extended.vendor);
                entry.version = fromFixed (extended.version);
                entry.sdkVersion = fromFixed (extended.sdkVersion);
                entry.classFlags = extended.classFlags;
            }

            // Added even when a record could not be read; the entry then keeps its default values,
            // and positions in the list still match the factory's class indexes.
            info.classes.push_back (entry);
        }

        if (factory2 != nullptr)
            factory2->release();
    }
} // namespace

juce::String FactoryClassInfo::classIdText() const
{
    juce::StringArray words;

    // Bytes are taken in stored order: word 2, byte 1 is element 9. Each is padded to two digits,
    // so 0x0A gives "0A" and a word has eight digits.
    for (size_t word = 0; word < 4; ++word)
    {
        juce::String text;

        for (size_t byte = 0; byte < 4; ++byte)
            text << juce::String::toHexString (classId[word * 4 + byte]).paddedLeft ('0', 2);

        words.add (text.toUpperCase());
    }

    return words.joinIntoString (" ");
}

// Prefers the x86_64 folder, then takes the first other architecture folder that holds a library
// of the expected name. No check is made that this machine can load what is found.
juce::File findModuleLibrary (const juce::File& moduleOrBundle)
{
    if (! moduleOrBundle.isDirectory())
        return moduleOrBundle;

    const auto contents = moduleOrBundle.getChildFile ("Contents");
#if JUCE_WINDOWS
    const auto libraryName = moduleOrBundle.getFileName();
    const auto preferred = contents.getChildFile ("x86_64-win").getChildFile (libraryName);
    const auto otherArchitectures = "*-win";
#else
    const auto libraryName = moduleOrBundle.getFileNameWithoutExtension() + ".so";
    const auto preferred = contents.getChildFile ("x86_64-linux").getChildFile (libraryName);
    const auto otherArchitectures = "*-linux";
#endif

    if (preferred.existsAsFile())
        return preferred;

    for (const auto& folder : contents.findChildFiles (juce::File::findDirectories, false, otherArchitectures))
        if (folder.getChildFile (libraryName).existsAsFile())
            return folder.getChildFile (libraryName);

    // Nothing was found, so return the usual place; the caller checks that it exists and names it
    // in its error.
    return preferred;
}

FactoryInfo readFactoryInfo (const juce::File& moduleOrBundle)
{
    FactoryInfo info;
    info.library = findModuleLibrary (moduleOrBundle);

    if (! info.library.existsAsFile())
    {
        info.error = "no module library at " + info.library.getFullPathName();
        return info;
    }

    // Its destructor runs on each return below. The result holds its own copies of the texts, so
    // it stays valid after the library has closed.
    OpenLibrary library;
    library.handle = openLibrary (info.library);

    if (library.handle == nullptr)
    {
        info.error = "cannot open module: " + lastLibraryError();
        return info;
    }

    auto getFactory = findFunction<GetFactoryFunction> (library.handle, "GetPluginFactory");
    auto moduleEntry = findFunction<ModuleEntryFunction> (library.handle, kModuleEntryName);
    auto moduleExit = findFunction<ModuleExitFunction> (library.handle, kModuleExitName);

    info.hasGetPluginFactory = getFactory != nullptr;
    info.hasModuleEntry = moduleEntry != nullptr;
    info.hasModuleExit = moduleExit != nullptr;

    if (getFactory == nullptr)
    {
        info.error = "module exports no GetPluginFactory";
        return info;
    }

    if (moduleEntry != nullptr)
    {
        if (! callModuleEntry (moduleEntry, library.handle))
        {
            info.error = juce::String (kModuleEntryName) + " failed";
            return info;
        }

        // Set only now, after the entry call succeeded; a module without an entry function gets no
        // exit call either.
        library.exit = moduleExit;
    }

    auto* factory = getFactory();

    if (factory == nullptr)
    {
        info.error = "GetPluginFactory returned no factory";
        return info;
    }

    Steinberg::PFactoryInfo factoryInfo;

    if (factory->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
    {
        info.vendor = fromFixed (factoryInfo.vendor);
        info.url = fromFixed (factoryInfo.url);
        info.email = fromFixed (factoryInfo.email);
        info.flags = factoryInfo.flags;
    }

    readClasses (*factory, info);
    // The factory's code is in the library, so its reference must be dropped before the guard
    // closes it.
    factory->release();
    return info;
}
} // namespace brannox::host
