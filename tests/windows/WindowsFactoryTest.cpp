/*
 * Loads the built plug-in module as a DLL and checks what its VST3 factory exposes: vendor
 * details, registered classes with their identifiers, and the audio component's buses. Each test
 * creates its own LoadedModule first and asserts that the factory isn't null before using it.
 * Interfaces obtained from the factory are reference counted, and their code lives in the DLL, so
 * they must be released before the module object goes out of scope and unloads it.
 */
#include "WindowsModule.h"

#include <gtest/gtest.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <windows.h>

#include <array>
#include <cstring>
#include <vector>

using namespace Steinberg;

namespace
{
using Bytes = std::array<unsigned char, 16>;

/** The module loaded with LoadLibrary and its factory, as a Windows host sees them. */
struct LoadedModule
{
    // Every failure returns early and leaves factory null, which is the only sign a caller gets.
    LoadedModule()
    {
        library = LoadLibraryW (windowsTestModule().getFullPathName().toWideCharPointer());
        if (library == nullptr)
            return;

        using InitFn = bool (*)();
        using FactoryFn = IPluginFactory* (*) ();
        // GetProcAddress gives null for a missing export, which the check below catches before any
        // of the pointers is called.
        init = reinterpret_cast<InitFn> (reinterpret_cast<void*> (GetProcAddress (library, "InitDll")));
        exit = reinterpret_cast<InitFn> (reinterpret_cast<void*> (GetProcAddress (library, "ExitDll")));
        auto getFactory = reinterpret_cast<FactoryFn> (
            reinterpret_cast<void*> (GetProcAddress (library, "GetPluginFactory")));

        // The conditions run left to right, so init is called only once all three exports are
        // found, and the factory is requested only after init succeeds.
        if (init == nullptr || exit == nullptr || getFactory == nullptr || ! init())
            return;

        factory = getFactory();
    }

    ~LoadedModule()
    {
        // The order matters: the factory's code and the exit function are both inside the library,
        // so it has to be freed last.
        if (factory != nullptr)
            factory->release();
        if (exit != nullptr)
            exit();
        if (library != nullptr)
            FreeLibrary (library);
    }

    HMODULE library = nullptr;
    bool (*init)() = nullptr;
    bool (*exit)() = nullptr;
    IPluginFactory* factory = nullptr;
};

Bytes toBytes (const TUID cid)
{
    // The parameter is really a pointer, as arrays decay when passed, so the length comes from the
    // 16-byte result. Unlike the raw array, std::array can be compared by value with EXPECT_EQ.
    Bytes b {};
    std::memcpy (b.data(), cid, b.size());
    return b;
}

// The stored form on Windows: the first word and the two halves of the second little-endian (COM
// GUID layout), the manufacturer and plug-in codes as characters.
constexpr Bytes kComponentCid { 0x01, 0xEF, 0xCD, 0xAB, 0x82, 0x91, 0xEB, 0xFA, 'K', 'L', 'M', 'D', 'b', 'r', 'n', 'x' };
constexpr Bytes kControllerCid { 0x01, 0xEF, 0xCD, 0xAB, 0x34, 0x12, 0xCD, 0xAB, 'K', 'L', 'M', 'D', 'b', 'r', 'n', 'x' };
} // namespace

TEST (WindowsFactory, FactoryInfoNamesTheVendor)
{
    LoadedModule module;
    ASSERT_NE (module.factory, nullptr) << windowsTestModule().getFullPathName();

    PFactoryInfo info {};
    ASSERT_EQ (module.factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Kelmarund");
    EXPECT_STREQ (info.url, BRANNOX_EXPECTED_VENDOR_URL);
    EXPECT_STREQ (info.email, "");
}

TEST (WindowsFactory, ClassesAndTheirIdentifiersInComByteOrder)
{
    LoadedModule module;
    ASSERT_NE (module.factory, nullptr);

    // The factory is queried for its second interface version, which offers getClassInfo2. A
    // successful query adds a reference, matched by the release at the end.
    FUnknown* unknown = module.factory;
    IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (unknown->queryInterface (IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)), kResultOk);

    // JUCE 7.0.5's client registers the audio component and the edit controller only.
    ASSERT_EQ (factory2->countClasses(), 2);

    struct Expected
    {
        const char* category;
        Bytes cid;
    };
    const Expected expected[] = { { "Audio Module Class", kComponentCid },
        { "Component Controller Class", kControllerCid } };

    for (int i = 0; i < 2; ++i)
    {
        // Adds the class index to any failure message from this turn of the loop.
        SCOPED_TRACE (i);
        PClassInfo2 info {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &info), kResultOk);
        EXPECT_STREQ (info.category, expected[i].category);
        EXPECT_STREQ (info.name, "Brannox");
        EXPECT_STREQ (info.subCategories, "Fx|Delay|Modulation");
        EXPECT_STREQ (info.vendor, "Kelmarund");
        EXPECT_STREQ (info.version, "1.0.1");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2");
        EXPECT_EQ (toBytes (info.cid), expected[i].cid);
    }

    factory2->release();
}

TEST (WindowsFactory, ComponentCreatesAndReportsItsBuses)
{
    LoadedModule module;
    ASSERT_NE (module.factory, nullptr);

    Vst::IComponent* component = nullptr;
    // createInstance's id type is a character pointer, but it reads 16 raw bytes and no terminator
    // is needed. Passing the expected bytes also proves that the class can be created by that
    // stored id.
    ASSERT_EQ (module.factory->createInstance (reinterpret_cast<FIDString> (kComponentCid.data()),
                   Vst::IComponent_iid,
                   reinterpret_cast<void**> (&component)),
        kResultOk);
    ASSERT_NE (component, nullptr);
    // Comes before the bus queries, since a component sets up its buses during initialisation. It
    // is given no host context here.
    ASSERT_EQ (component->initialize (nullptr), kResultOk);

    EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kInput), 1);
    EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kOutput), 1);
    // One audio bus each way and no event buses: the plug-in takes no notes and sends none.
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kInput), 0);
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kOutput), 0);

    TUID controllerCid {};
    ASSERT_EQ (component->getControllerClassId (controllerCid), kResultOk);
    // The component must name the same controller class that the factory lists, or a host couldn't
    // pair the two.
    EXPECT_EQ (toBytes (controllerCid), kControllerCid);

    // terminate balances initialize and has to come before the last reference is released.
    component->terminate();
    component->release();
}
