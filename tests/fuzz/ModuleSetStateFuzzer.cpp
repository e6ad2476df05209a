#include "tests/kit/RawVst3Host.h"

#include <cstdlib>
#include <cstring>

/* The built module as a host meets it: loaded with dlopen, its audio component created through
   the factory, and each input handed to IComponent::setState in a memory stream of known size
   (as hosts and JUCE's hosting pass a project's block), then saved again with getState. */
namespace
{
using namespace Steinberg;

Vst::IComponent* loadComponent()
{
    auto* factory = brannox::rawhost::moduleFactory (BRANNOX_FUZZ_MODULE);

    if (factory == nullptr)
        std::abort();

    for (int32 index = 0; index < factory->countClasses(); ++index)
    {
        PClassInfo info {};

        if (factory->getClassInfo (index, &info) != kResultOk || std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        Vst::IComponent* component = nullptr;

        if (factory->createInstance (info.cid, Vst::IComponent_iid, reinterpret_cast<void**> (&component)) != kResultOk || component == nullptr || component->initialize (nullptr) != kResultOk)
            std::abort();

        return component;
    }

    std::abort();
}

Vst::IComponent* component = nullptr;
} // namespace

// Loaded before the first input, so that libFuzzer counts the module's code from the start.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    component = loadComponent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    brannox::rawhost::MemoryStream state ({ data, data + size });
    component->setState (&state);

    brannox::rawhost::MemoryStream saved;

    if (component->getState (&saved) != kResultOk)
        __builtin_trap();

    return 0;
}
