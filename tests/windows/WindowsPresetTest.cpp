#include "core/PluginProcessor.h"
#include "core/PresetManager.h"
#include "core/ProductConstants.h"

#include <gtest/gtest.h>

namespace
{
/** A scratch folder of preset files, removed again afterwards. */
struct PresetFolder
{
    explicit PresetFolder (const juce::File& where)
        : folder (where)
    {
        folder.deleteRecursively();
        folder.createDirectory();
    }

    ~PresetFolder() { folder.deleteRecursively(); }

    juce::File add (const juce::String& name) const
    {
        auto file = folder.getChildFile (name + ".kmd");
        juce::XmlElement root (kelmarund::kManufacturer);
        root.setAttribute ("product", kelmarund::kProductName);
        root.setAttribute ("version", kelmarund::kProductVersion);
        root.createNewChildElement ("Parameters");
        root.writeTo (file);
        return file;
    }

    juce::File folder;
};

juce::File scratch (const juce::String& name)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
}
} // namespace

TEST (WindowsPresets, SteppingOrderIgnoresCase)
{
    // With a fourth name the case-blind order (a, B, C, d) is no rotation of the code-point order
    // (B, C, a, d), so the steps tell them apart.
    PresetFolder presets (scratch ("brannox-stepping"));
    const auto a = presets.add ("a");
    presets.add ("B");
    presets.add ("C");
    presets.add ("d");

    KelmarundTemplateAudioProcessor processor;
    kelmarund::PresetManager manager (processor.getValueTreeState());

    manager.setCurrentPresetPath (a.getFullPathName());
    juce::StringArray forwards;
    for (int i = 0; i < 4; ++i)
    {
        manager.loadNextPreset();
        forwards.add (manager.getCurrentPresetName());
    }
    EXPECT_EQ (forwards.joinIntoString (","), "B,C,d,a");

    // File identity ignores case on Windows: the current preset is found under another spelling.
    manager.setCurrentPresetPath (a.getFullPathName().toUpperCase());
    manager.loadPreviousPreset();
    EXPECT_EQ (manager.getCurrentPresetName(), "d");
}

TEST (WindowsPresets, UnlistedCurrentPresetFallsBackToTheDefaultUnderCommonFiles)
{
    const juce::File factory (kelmarund::kProductPresetPath + "/Factory");
    PresetFolder presets (factory);
    presets.add ("Default");
    PresetFolder elsewhere (scratch ("brannox-elsewhere"));

    KelmarundTemplateAudioProcessor processor;
    kelmarund::PresetManager manager (processor.getValueTreeState());
    manager.setCurrentPresetPath (elsewhere.folder.getChildFile ("Gone.kmd").getFullPathName());

    manager.loadNextPreset();

    EXPECT_EQ (manager.getCurrentPresetPath(),
        "C:\\Program Files\\Common Files\\Kelmarund\\Brannox\\Presets\\Factory\\Default.kmd");
}

TEST (WindowsPresets, NameOfTheDefaultAndOfAForwardSlashPath)
{
    KelmarundTemplateAudioProcessor processor;
    auto& manager = processor.getPresetManager();

    // The default preset's path keeps its forward slashes on Windows too.
    EXPECT_EQ (manager.getCurrentPresetName(), "Default");

    manager.setCurrentPresetPath ("D:/Projects/Presets/Warm Tape.kmd");
    EXPECT_EQ (manager.getCurrentPresetName(), "Warm Tape");
}
