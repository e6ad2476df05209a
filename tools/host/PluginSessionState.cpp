#include "PluginSession.h"

namespace brannox::host
{
namespace
{
    // JUCE's VST3 hosting keeps the component's and the controller's blocks, base64-encoded, in an
    // element of its own; the component's block inside it is exactly what IComponent::getState wrote.
    const char* const kHostStateTag = "VST3PluginState";
    const char* const kComponentTag = "IComponent";
} // namespace

juce::MemoryBlock PluginSession::saveComponentState()
{
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);

    juce::MemoryBlock component;

    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (const auto* child = xml->getChildByName (kComponentTag))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}

void PluginSession::restoreComponentState (const juce::MemoryBlock& block)
{
    // With no controller block, JUCE's hosting hands the component's block to the component and
    // then to the controller's setComponentState, as a VST3 host reopening a project does.
    juce::XmlElement xml (kHostStateTag);
    xml.createNewChildElement (kComponentTag)->addTextElement (block.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (xml, hostState);
    instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
}
} // namespace brannox::host
