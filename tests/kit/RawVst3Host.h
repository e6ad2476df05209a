/*
 * Drives a plug-in module through one full VST3 life cycle in the caller's thread. moduleFactory()
 * gives the process-wide factory, and the Instance constructor uses it to create, connect and
 * activate the plug-in, setting ready as its last step; the destructor undoes the steps in
 * reverse. Check isReady() before calling process(), state() or parameters(), because they use the
 * interface pointers unchecked. The caller fills a ParamChanges, which holds a ParamQueue per
 * parameter id, and passes it to process(), while state() collects the component's block through a
 * MemoryStream.
 */
#pragma once

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

/* A host written against the raw VST3 interfaces, for calls JUCE's hosting never makes (blocks
   longer than announced, NaN parameter values, streams that lie): the module is loaded with
   dlopen, its component and controller are created through the factory and connected, and every
   call goes straight to the plug-in. Linux only. */
namespace brannox::rawhost
{
using namespace Steinberg;

/** queryInterface over a table of (interface id, pointer) pairs. The ids are the SDK's inline
    ones (X_iid), which need no definition in the program, unlike X::iid. */
inline tresult answerQuery (const TUID iid, void** obj, std::initializer_list<std::pair<const char*, void*>> known)
{
    *obj = nullptr;

    // No reference is added for the pointer handed out, which suits objects whose addRef() does
    // nothing. An id missing from the table leaves *obj null.
    for (const auto& [id, pointer] : known)
        if (FUnknownPrivate::iidEqual (iid, id))
            *obj = pointer;

    return *obj != nullptr ? kResultOk : kNoInterface;
}

// The objects below live on the caller's side: the counts are only kept for the interfaces' sake.
#define BRANNOX_RAWHOST_NO_REFCOUNT      \
    uint32 PLUGIN_API addRef() override  \
    {                                    \
        return 1;                        \
    }                                    \
    uint32 PLUGIN_API release() override \
    {                                    \
        return 1;                        \
    }

/** A stream of bytes held in memory, with its size: what hosts pass for a project's block. */
class MemoryStream final : public IBStream, public ISizeableStream
{
public:
    BRANNOX_RAWHOST_NO_REFCOUNT

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        // Both base interfaces derive from FUnknown, so a plain conversion to it would be
        // ambiguous; the IBStream side stands for it. The casts matter because the table holds
        // void*: each pointer must already be the address of the interface asked for.
        return answerQuery (iid, obj, { { FUnknown_iid, static_cast<IBStream*> (this) }, { IBStream_iid, static_cast<IBStream*> (this) }, { ISizeableStream_iid, static_cast<ISizeableStream*> (this) } });
    }

    MemoryStream() = default;
    explicit MemoryStream (std::vector<uint8_t> data)
        : bytes (std::move (data))
    {
    }

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Reads what is left, up to the request: with 10 bytes and the position at 8, a request
        // for 4 gives 2. At the end, or past it after setStreamSize() has shrunk the data, the
        // count is 0 and the result is still kResultOk, so callers learn of the end from
        // numBytesRead. The inner max keeps clamp's upper bound from falling below its lower one.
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

        const auto* in = static_cast<const uint8_t*> (buffer);
        // Grows the data when needed and never cuts it: with 10 bytes, writing 3 at position 4
        // keeps the size at 10, while writing 4 at position 8 makes it 12.
        bytes.resize (std::max (bytes.size(), (size_t) (position + numBytes)));
        std::copy (in, in + numBytes, bytes.begin() + position);
        position += numBytes;

        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;

        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        // A mode other than set or current counts from the end. The result is held within the
        // data, so seeking never grows it: with 10 bytes, -3 from the end gives 7 and +5 gives 10.
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position
                                                                      : (int64) bytes.size();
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
        // New bytes are zero, and a negative size empties the stream. The position stays where it
        // was, even beyond a shorter end; a write from there fills the gap with zeros.
        bytes.resize ((size_t) std::max<int64> (size, 0));
        return kResultTrue;
    }

    std::vector<uint8_t> bytes;

private:
    // Shared by read() and write(), so data just written must be sought back to before it can be
    // read.
    int64 position = 0;
};

/** One parameter's points within a call. */
class ParamQueue final : public Vst::IParamValueQueue
{
public:
    BRANNOX_RAWHOST_NO_REFCOUNT

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        return answerQuery (iid, obj, { { FUnknown_iid, this }, { Vst::IParamValueQueue_iid, this } });
    }

    explicit ParamQueue (Vst::ParamID idIn)
        : id (idIn)
    {
    }

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= (int32) points.size())
            return kResultFalse;

        // The two outputs are set just for an index in range; otherwise they keep the caller's
        // values.
        sampleOffset = points[(size_t) index].first;
        value = points[(size_t) index].second;
        return kResultTrue;
    }

    tresult PLUGIN_API addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index) override
    {
        // Points stay in the order they were added, with no sorting or merging, so add them by
        // rising sampleOffset as VST3 expects. The value is stored unchecked, which lets NaN or an
        // out-of-range number reach the plug-in.
        index = (int32) points.size();
        points.emplace_back (sampleOffset, value);
        return kResultTrue;
    }

private:
    Vst::ParamID id;
    std::vector<std::pair<int32, Vst::ParamValue>> points;
};

/** The parameter changes a host hands to one process() call. */
class ParamChanges final : public Vst::IParameterChanges
{
public:
    BRANNOX_RAWHOST_NO_REFCOUNT

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        return answerQuery (iid, obj, { { FUnknown_iid, this }, { Vst::IParameterChanges_iid, this } });
    }

    // Adding id 7 at offsets 0 and 64 and then id 9 gives two queues, the first with two points.
    // Nothing empties the queues, so an object passed to a second process() call sends the same
    // changes again.
    void add (Vst::ParamID id, Vst::ParamValue value, int32 sampleOffset = 0)
    {
        int32 index = 0;
        // index first receives the queue's place and then the point's; neither is needed here.
        addParameterData (id, index)->addPoint (sampleOffset, value, index);
    }

    bool empty() const noexcept { return queues.empty(); }

    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < (int32) queues.size() ? &queues[(size_t) index] : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (size_t i = 0; i < queues.size(); ++i)
        {
            if (queues[i].getParameterId() == id)
            {
                index = (int32) i;
                return &queues[i];
            }
        }

        index = (int32) queues.size();
        // The queues live in a vector, so adding a new id may move them: a pointer from an earlier
        // call must not be used after that.
        return &queues.emplace_back (id);
    }

private:
    std::vector<ParamQueue> queues;
};

/** Loads the module once for the process; nullptr when it does not load. */
inline IPluginFactory* moduleFactory (const char* libraryPath)
{
    // The first call decides for the whole process: a later call with another path gets the same
    // factory, and a failed load is not tried again. The library is never closed, so the factory's
    // code stays mapped.
    static IPluginFactory* const factory = [libraryPath]() -> IPluginFactory*
    {
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call,
        // and RTLD_LOCAL keeps the module's symbols from being used to resolve other libraries.
        void* library = dlopen (libraryPath, RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            return nullptr;

        using ModuleEntry = bool (*) (void*);
        using GetFactory = IPluginFactory* (*) ();
        const auto entry = reinterpret_cast<ModuleEntry> (dlsym (library, "ModuleEntry"));
        const auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));

        // VST3 modules on Linux need ModuleEntry, given the dlopen handle, to succeed before the
        // factory is requested.
        if (entry == nullptr || getFactory == nullptr || ! entry (library))
            return nullptr;

        return getFactory();
    }();

    return factory;
}

/** One instance of the module's audio effect: component and controller, connected, with every
    bus active, set up for 32-bit samples, active and processing. */
class Instance
{
public:
    Instance (const char* libraryPath, double sampleRateIn, int32 maxSamplesPerBlock)
        : sampleRate (sampleRateIn)
    {
        auto* factory = moduleFactory (libraryPath);

        // Takes the first audio effect class that yields a component. Without a factory the loop
        // does not run and component stays null, so the check below also covers factory for the
        // code after it.
        for (int32 index = 0; factory != nullptr && index < factory->countClasses() && component == nullptr; ++index)
        {
            PClassInfo info {};

            if (factory->getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                factory->createInstance (info.cid, Vst::IComponent_iid, (void**) &component);
        }

        if (component == nullptr || component->initialize (nullptr) != kResultOk)
            return;

        TUID controllerId {};

        // The order counts: the component names its controller's class, and that id is what the
        // factory needs to create it. A return from here on leaves ready false, and the destructor
        // still releases whatever was obtained.
        if (component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor) != kResultOk || component->getControllerClassId (controllerId) != kResultOk || factory->createInstance (controllerId, Vst::IEditController_iid, (void**) &controller) != kResultOk || controller == nullptr || controller->initialize (nullptr) != kResultOk)
            return;

        component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint);
        controller->queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint);

        if (componentPoint == nullptr || controllerPoint == nullptr)
            return;

        // Each side is given the other, so messages can pass both ways.
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);

        for (auto direction : { Vst::kInput, Vst::kOutput })
        {
            for (int32 bus = 0; bus < component->getBusCount (Vst::kAudio, direction); ++bus)
            {
                Vst::BusInfo info {};
                component->getBusInfo (Vst::kAudio, direction, bus, info);
                component->activateBus (Vst::kAudio, direction, bus, true);

                // process() passes one bus each way, so just the first bus's channel count is
                // kept, although every audio bus is activated.
                if (bus == 0)
                    (direction == Vst::kInput ? inputChannels : outputChannels) = info.channelCount;
            }
        }

        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, sampleRate };

        // VST3 wants the setup while the component is inactive, then setActive, then
        // setProcessing. maxSamplesPerBlock is merely announced here; process() does not hold
        // numSamples to it, so a test can send a longer block.
        if (processor->setupProcessing (setup) != kResultOk || component->setActive (true) != kResultOk)
            return;

        processor->setProcessing (true);
        ready = true;
    }

    ~Instance()
    {
        if (ready)
        {
            // The reverse of the start: processing stops before the component is made inactive.
            processor->setProcessing (false);
            component->setActive (false);
        }

        // The same condition under which the constructor connected them.
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }

        // queryInterface added a reference for each of these, so they are given back before the
        // objects themselves are terminated. The casts give the list a single element type.
        for (FUnknown* object : { (FUnknown*) componentPoint, (FUnknown*) controllerPoint, (FUnknown*) processor })
            if (object != nullptr)
                object->release();

        if (controller != nullptr)
        {
            // terminate() comes before the last release, since the object may be gone after it.
            controller->terminate();
            controller->release();
        }

        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
    }

    // A copy would terminate and release the same plug-in objects a second time.
    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;

    bool isReady() const noexcept { return ready; }

    /** Runs one process() call over `numSamples` of the channels (inputChannels of them in,
        outputChannels out, each at least numSamples long). */
    tresult process (float* const* in, float* const* out, int32 numSamples, Vst::IParameterChanges* changes = nullptr, Vst::ProcessContext* context = nullptr)
    {
        Vst::AudioBusBuffers inBus {}, outBus {};
        inBus.numChannels = inputChannels;
        inBus.channelBuffers32 = const_cast<float**> (in);
        outBus.numChannels = outputChannels;
        outBus.channelBuffers32 = const_cast<float**> (out);

        // Members not set below stay null, so the plug-in gets no events and no place to report
        // output parameter changes. The bus structures are on the stack and valid just for this
        // call.
        Vst::ProcessData data {};
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = numSamples;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        data.inputParameterChanges = changes;
        data.processContext = context;
        return processor->process (data);
    }

    /** The component's state block, as a host saves it. */
    std::vector<uint8_t> state()
    {
        MemoryStream stream;
        // The result of getState is not passed on: a component that writes nothing gives an empty
        // vector.
        component->getState (&stream);
        return stream.bytes;
    }

    std::vector<Vst::ParameterInfo> parameters()
    {
        // Asks the controller, not the component; the entries follow the controller's own index
        // order, which need not match the parameter ids.
        std::vector<Vst::ParameterInfo> result ((size_t) controller->getParameterCount());

        for (size_t i = 0; i < result.size(); ++i)
            controller->getParameterInfo ((int32) i, result[i]);

        return result;
    }

    double sampleRate;
    // Taken from the first bus in each direction; 0 when there is none or setup stopped earlier.
    int32 inputChannels = 0, outputChannels = 0;
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;

private:
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    // Set once every step of the constructor has succeeded; it also tells the destructor whether
    // there is processing to stop.
    bool ready = false;
};
} // namespace brannox::rawhost
