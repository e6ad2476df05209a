/*
 * Feeds fuzzer inputs as saved state to a plug-in module loaded from its built binary.
 * LLVMFuzzerInitialize loads the module and creates one component, which then serves all inputs,
 * so what one input leaves in it is still there for the next. Each input is wrapped in a
 * BlockStream for setState, and a second, empty stream collects what getState writes. Failures
 * during setup abort the run, and a failed getState traps so that the fuzzer records the input.
 */
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

/* The built module as a host meets it: loaded with dlopen, its audio component created through
   the factory, and each input handed to IComponent::setState in a memory stream of known size
   (as hosts and JUCE's hosting pass a project's block), then saved again with getState. */
namespace
{
using namespace Steinberg;

/** The stream a host passes: the input's bytes, with their size; getState writes into it. */
class BlockStream final : public IBStream, public ISizeableStream
{
public:
    BlockStream (const uint8_t* data, size_t size)
        : bytes (data, data + size)
    {
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        // Both base interfaces derive from FUnknown, so a request for it has to go through one of
        // them; IBStream is the one used each time, which keeps the object's identity stable.
        if (FUnknownPrivate::iidEqual (iid, FUnknown_iid) || FUnknownPrivate::iidEqual (iid, IBStream_iid))
            *obj = static_cast<IBStream*> (this);
        else if (FUnknownPrivate::iidEqual (iid, ISizeableStream_iid))
            *obj = static_cast<ISizeableStream*> (this);
        else
            *obj = nullptr;

        if (*obj == nullptr)
            return kNoInterface;

        addRef();
        return kResultOk;
    }

    // Lives on the caller's stack.
    uint32 PLUGIN_API addRef() override { return 1; }
    // The constant count means release does not delete, which would be wrong for an object on the
    // stack.
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Hands out what is left, up to the request: with 10 bytes and position 8, asking for 4
        // gives 2. A negative request, or a position past the end after setStreamSize has shrunk
        // the data, gives 0. The result is still kResultOk, so the caller learns of the end from
        // the count.
        const auto count = (int32) std::clamp<int64> ((int64) bytes.size() - position, 0, std::max (numBytes, 0));
        if (count > 0)
            std::memcpy (buffer, bytes.data() + position, (size_t) count);
        position += count;

        if (numBytesRead != nullptr)
            *numBytesRead = count;

        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return kInvalidArgument;

        if (numBytes > 0)
        {
            const auto* in = static_cast<const uint8_t*> (buffer);
            // Grows only when the write passes the end: 4 bytes at position 8 of 10 make 12. A
            // write in the middle keeps the bytes after it.
            bytes.resize (std::max (bytes.size(), (size_t) position + (size_t) numBytes));
            std::copy (in, in + numBytes, bytes.begin() + position);
        }

        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // A mode other than set or current counts from the end.
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position
                                                                      : (int64) bytes.size();
        // Seeking outside the data stops at its start or end and still reports success, so result
        // tells the caller where it landed.
        position = std::clamp<int64> (base + pos, 0, (int64) bytes.size());

        if (result != nullptr)
            *result = position;

        return kResultTrue;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos != nullptr)
            *pos = position;

        return kResultTrue;
    }

    tresult PLUGIN_API getStreamSize (int64& size) override
    {
        size = (int64) bytes.size();
        return kResultTrue;
    }

    tresult PLUGIN_API setStreamSize (int64 size) override
    {
        // A negative size counts as 0, and added bytes are zero. The position stays where it was,
        // even when it now lies past the end.
        bytes.resize ((size_t) std::max<int64> (size, 0));
        return kResultTrue;
    }

private:
    std::vector<uint8_t> bytes;
    int64 position = 0;
};

Vst::IComponent* loadComponent()
{
    // RTLD_NOW resolves the module's functions here, so an unresolved one fails at startup and not
    // in the middle of an input. The handle is not closed, because the component's code lives in
    // the library.
    void* library = dlopen (BRANNOX_FUZZ_MODULE, RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        std::abort();

    using ModuleEntry = bool (*) (void*);
    using GetFactory = IPluginFactory* (*) ();
    const auto entry = reinterpret_cast<ModuleEntry> (dlsym (library, "ModuleEntry"));
    const auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));

    // The entry function gets the dlopen handle and must succeed before the factory is asked for.
    if (entry == nullptr || getFactory == nullptr || ! entry (library))
        std::abort();

    auto* factory = getFactory();

    // Takes the first class in the audio effect category and skips others. A null factory, or one
    // without such a class, falls through to the abort below.
    for (int32 index = 0; factory != nullptr && index < factory->countClasses(); ++index)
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
    BlockStream state (data, size);
    // The result is ignored because refusing malformed data is a valid answer.
    component->setState (&state);

    BlockStream saved (nullptr, 0);

    // Saving has to work whether the input was accepted or refused.
    if (component->getState (&saved) != kResultOk)
        __builtin_trap();

    return 0;
}
