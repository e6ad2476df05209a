/*
 * Reads the factory of the built module through readFactoryInfo and compares it with fixed values:
 * entry points, vendor data and the two registered classes. Each test reads the module afresh and
 * asserts loaded() before it looks at other fields, so a module that fails to load gives its error
 * once and not a list of mismatches. The class ids matter most, because VST3 hosts find a plug-in
 * in a saved project by them.
 */
#include "HostTestSupport.h"

#include "host/FactoryInfo.h"

namespace
{
using brannox::host::FactoryClassInfo;
using brannox::host::readFactoryInfo;

std::array<juce::uint8, 16> classId (juce::uint32 first, juce::uint32 second)
{
    // Two fixed words, then the manufacturer and plug-in codes as characters (non-COM byte order).
    const juce::uint32 words[] = { first, second, 0x4b4c4d44 /* KLMD */, 0x62726e78 /* brnx */ };
    std::array<juce::uint8, 16> bytes {};

    // Writes each word with its highest byte first. For 0xABCDEF01 the shifts of 24, 16, 8 and 0
    // give the bytes AB, CD, EF, 01.
    for (size_t word = 0; word < 4; ++word)
        for (size_t byte = 0; byte < 4; ++byte)
            bytes[word * 4 + byte] = (juce::uint8) (words[word] >> (24 - 8 * byte));

    return bytes;
}

TEST (ModuleFactory, ExportsTheLinuxEntryPoints)
{
    const auto info = readFactoryInfo (brannox::test::moduleBundle());

    ASSERT_TRUE (info.loaded()) << info.error;
    EXPECT_TRUE (info.hasGetPluginFactory);
    EXPECT_TRUE (info.hasModuleEntry);
    EXPECT_TRUE (info.hasModuleExit);
}

TEST (ModuleFactory, FactoryNamesTheVendor)
{
    const auto info = readFactoryInfo (brannox::test::moduleBundle());

    ASSERT_TRUE (info.loaded()) << info.error;
    EXPECT_EQ (info.vendor, "Kelmarund");
    EXPECT_EQ (info.url, BRANNOX_EXPECTED_VENDOR_URL);
    EXPECT_EQ (info.email, "");
    EXPECT_TRUE (info.hasFactory2);
    EXPECT_TRUE (info.hasFactory3);
}

// JUCE 7.0.5's client registers the component and the controller; it has no compatibility class.
TEST (ModuleFactory, RegistersTheComponentAndTheController)
{
    const auto info = readFactoryInfo (brannox::test::moduleBundle());
    ASSERT_TRUE (info.loaded()) << info.error;
    // An ASSERT, because the loop below indexes two entries without a further check.
    ASSERT_EQ (info.classes.size(), 2u);

    // In the order of registration: entries are compared by index, so the same two classes the
    // other way round would fail.
    const struct
    {
        const char* category;
        std::array<juce::uint8, 16> id;
    } expected[] = {
        { "Audio Module Class", classId (0xABCDEF01, 0x9182FAEB) },
        { "Component Controller Class", classId (0xABCDEF01, 0x1234ABCD) },
    };

    for (size_t index = 0; index < 2; ++index)
    {
        const FactoryClassInfo& entry = info.classes[index];
        SCOPED_TRACE (entry.category.toStdString());

        EXPECT_EQ (entry.category, expected[index].category);
        EXPECT_EQ (entry.classId, expected[index].id) << entry.classIdText();
        EXPECT_EQ (entry.name, "Brannox");
        EXPECT_EQ (entry.subCategories, "Fx|Delay|Modulation");
        EXPECT_EQ (entry.vendor, "Kelmarund");
        EXPECT_EQ (entry.version, "1.0.1");
        // The VST3 SDK that JUCE 7.0.5 bundles.
        EXPECT_EQ (entry.sdkVersion, "VST 3.7.2");
    }
}

TEST (ModuleFactory, ReportsAMissingModule)
{
    // Nothing exists at this path, so the reader must return a result that says so, with the entry
    // point flag still false.
    const auto info = readFactoryInfo (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("NoSuch.vst3"));

    EXPECT_FALSE (info.loaded());
    EXPECT_FALSE (info.hasGetPluginFactory);
}
} // namespace
