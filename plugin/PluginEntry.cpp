#include "core/PluginProcessor.h"

// The hook JUCE's plug-in client calls for every new instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KelmarundTemplateAudioProcessor();
}
