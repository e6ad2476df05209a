#include "FuzzSupport.h"

#include "core/PluginProcessor.h"

// A preset file as the preset bar loads it (PresetManager::loadPreset).
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brannox::fuzz::startOnce();
    static auto* processor = []
    {
        auto* p = new KelmarundTemplateAudioProcessor();
        // The warning for a foreign file would open a window; here it is only noted.
        p->getPresetManager().setAlertFunction ([] (const juce::MessageBoxOptions&) {});
        return p;
    }();

    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("preset.kmd");
    brannox::fuzz::writeInput (file, data, size);

    processor->getPresetManager().loadPreset (file);
    brannox::fuzz::checkParameters (*processor);
    return 0;
}
