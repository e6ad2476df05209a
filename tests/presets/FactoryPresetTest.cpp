/*
 * Checks the preset files that ship with the plug-in, copied for each test into the factory folder
 * of a temporary home. The first test compares each file's XML with the values a processor holds
 * after loading it, the second compares the default preset with the parameter defaults, and the
 * third steps through the folder until it comes round again. Where values are compared, the
 * parameters are first moved off their defaults, so untouched defaults cannot pass for loaded
 * values.
 */
#include "TestSupport.h"

using namespace brannox_test;

namespace
{
juce::Array<juce::File> shippedPresets()
{
    auto files = juce::File (BRANNOX_FACTORY_PRESET_DIR).findChildFiles (juce::File::findFiles, false, "*");
    // A folder listing has no fixed order, and the stepping test takes this sorted order as the
    // one to expect.
    files.sort();
    return files;
}

class FactoryPresetTest : public TempHomeTest
{
protected:
    // Installed as the install script does, so the manager finds them where it looks.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE (factoryFolder().createDirectory());

        for (const auto& file : shippedPresets())
            ASSERT_TRUE (file.copyFileTo (factoryFolder().getChildFile (file.getFileName())));
    }
};

TEST_F (FactoryPresetTest, EveryShippedPresetParsesAndApplies)
{
    const auto presets = shippedPresets();
    // Without a minimum, an empty or wrong folder would let the loop below pass with nothing
    // checked.
    ASSERT_GE (presets.size(), 6);

    for (const auto& shipped : presets)
    {
        SCOPED_TRACE (shipped.getFileName().toStdString());
        EXPECT_EQ (shipped.getFileExtension(), ".kmd");

        const auto text = shipped.loadFileAsString();
        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->toString(), text) << "JUCE's default text form, as savePreset writes it";
        EXPECT_EQ (xml->getStringAttribute ("product"), "Brannox");
        EXPECT_EQ (xml->getStringAttribute ("version"), "1.0.1");

        KelmarundTemplateAudioProcessor processor;
        setEveryParameterAwayFromDefault (processor);
        const auto installed = factoryFolder().getChildFile (shipped.getFileName());
        processor.getPresetManager().loadPreset (installed);

        EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath(), installed.getFullPathName());

        // Every parameter is named once and lands on the value the file gives, inside its range.
        const auto* parameters = xml->getChildByName ("Parameters");
        ASSERT_NE (parameters, nullptr);
        const auto values = realValues (processor);
        // Equal counts, together with every id being found below, leave no room for an entry that
        // is repeated or unknown.
        EXPECT_EQ (parameters->getNumChildElements(), (int) values.size());

        for (const auto& [id, value] : values)
        {
            const auto* entry = parameters->getChildByAttribute ("id", id);
            ASSERT_NE (entry, nullptr) << id;
            // Narrowed to float, the type of the range's ends, so a value stored exactly at a
            // limit is not refused for its extra digits.
            const auto stored = (float) entry->getDoubleAttribute ("value");
            auto& p = parameter (processor, id);
            EXPECT_GE (stored, p.getNormalisableRange().start) << id;
            EXPECT_LE (stored, p.getNormalisableRange().end) << id;
            // The tolerance is absolute up to a magnitude of 1 and relative above it: a stored 0.5
            // may differ by 0.0001, a stored 2000 by 0.2.
            EXPECT_NEAR (value, stored, 1.0e-4f * juce::jmax (1.0f, std::abs (stored))) << id;
        }
    }
}

TEST_F (FactoryPresetTest, DefaultHoldsTheParameterDefaults)
{
    KelmarundTemplateAudioProcessor processor;
    const auto defaults = defaultValues (processor);
    setEveryParameterAwayFromDefault (processor);

    processor.getPresetManager().loadPreset (juce::File (kelmarund::kDefaultPresetPath));

    for (const auto& [id, value] : realValues (processor))
        EXPECT_NEAR (value, defaults.at (id), 1.0e-4f * juce::jmax (1.0f, std::abs (value))) << id;
}

TEST_F (FactoryPresetTest, StepsThroughTheFactoryFolderFromTheDefault)
{
    KelmarundTemplateAudioProcessor processor;
    auto& manager = processor.getPresetManager();
    const auto presets = shippedPresets();

    manager.loadNextPreset(); // the current default is listed: this steps past it
    // The first entry only supplies the folder. indexOf gives -1 when Default.kmd is not among the
    // files, which the next line catches.
    const auto start = presets.indexOf (presets[0].getParentDirectory().getChildFile ("Default.kmd"));
    ASSERT_GE (start, 0);

    // The modulo wraps past the last file. With 6 presets and the default at index 2, step 4
    // expects index (2 + 4) % 6 = 0 and step 6 expects the default again.
    for (int i = 1; i <= presets.size(); ++i)
    {
        EXPECT_EQ (manager.getCurrentPresetName(), presets[(start + i) % presets.size()].getFileNameWithoutExtension());
        manager.loadNextPreset();
    }
}
} // namespace
