#include "PluginProcessor.h"

#include "UntrustedXml.h"

void KelmarundTemplateAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();

    if (const auto state = presetManager.createStateXml())
        copyXmlToBinary (*state, destData);
}

void KelmarundTemplateAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The block comes from a host project: anything may be in it.
    if (const auto state = kelmarund::parseStateBlock (data, sizeInBytes))
        presetManager.applyStateXml (state.get());
}
