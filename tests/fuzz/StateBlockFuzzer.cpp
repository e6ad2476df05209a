#include "FuzzSupport.h"

#include "core/PluginProcessor.h"

// The state block a host hands to the processor (setStateInformation), then saved again.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brannox::fuzz::startOnce();
    static auto* processor = new KelmarundTemplateAudioProcessor();

    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    processor->setStateInformation (data, (int) size);
    brannox::fuzz::checkParameters (*processor);

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    brannox::fuzz::checkParameters (*processor);
    return 0;
}
