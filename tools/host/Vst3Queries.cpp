/*
 * Puts questions straight to a plug-in's VST3 component, bypassing the hosting layer's own model.
 * Each function first obtains the component from the JUCE instance; those that need a further
 * interface hold it in a small owner that releases it on return. An empty optional means the
 * component or interface was not available, which callers can tell apart from an answer such as an
 * empty list or false.
 */
#include "Vst3Queries.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace brannox::host
{
namespace
{
    // JUCE calls the visitor back according to the plug-in's format, so component stays null for
    // anything but VST3. The pointer is borrowed: no reference is added, and callers must not
    // release it.
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
    {
        struct Visitor : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        };

        Visitor visitor;
        plugin.getExtensions (visitor);
        return visitor.component;
    }

    /** Queries an interface of the component and releases it when done. */
    template <typename Interface>
    struct Queried
    {
        explicit Queried (juce::AudioPluginInstance& plugin)
        {
            // A successful queryInterface adds a reference, which the destructor gives back. On
            // failure the pointer is reset, so there is nothing to release and the bool test
            // reports false.
            if (auto* component = componentOf (plugin))
                if (component->queryInterface (Interface::iid, (void**) &pointer) != Steinberg::kResultOk)
                    pointer = nullptr;
        }

        ~Queried()
        {
            if (pointer != nullptr)
                pointer->release();
        }

        Interface* operator->() const noexcept { return pointer; }
        explicit operator bool() const noexcept { return pointer != nullptr; }

        Interface* pointer = nullptr;
    };

    juce::String fromString128 (const Steinberg::Vst::String128 text)
    {
        // The text must be null-terminated, since no length is passed; the cast only relabels one
        // 16-bit character type as another.
        return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    }
} // namespace

std::optional<std::vector<ProgramList>> readProgramLists (juce::AudioPluginInstance& plugin)
{
    Queried<Steinberg::Vst::IUnitInfo> units (plugin);

    if (! units)
        return std::nullopt;

    std::vector<ProgramList> lists;

    for (Steinberg::int32 index = 0; index < units->getProgramListCount(); ++index)
    {
        Steinberg::Vst::ProgramListInfo info {};

        if (units->getProgramListInfo (index, info) != Steinberg::kResultOk)
            continue;

        ProgramList list;
        list.id = info.id;
        list.name = fromString128 (info.name);

        for (Steinberg::int32 program = 0; program < info.programCount; ++program)
        {
            // The result is not checked: the zeroed buffer reads as an empty name if nothing is
            // written. Adding it anyway keeps each index in programNames equal to the program's
            // number.
            Steinberg::Vst::String128 name {};
            units->getProgramName (info.id, program, name);
            list.programNames.add (fromString128 (name));
        }

        lists.push_back (list);
    }

    return lists;
}

std::optional<juce::uint32> readTailSamples (juce::AudioPluginInstance& plugin)
{
    Queried<Steinberg::Vst::IAudioProcessor> processor (plugin);

    if (! processor)
        return std::nullopt;

    // The raw count is passed on, including VST3's special value for an endless tail,
    // kInfiniteTail, so check for that before converting to seconds.
    return processor->getTailSamples();
}

std::optional<bool> canProcessSampleSize (juce::AudioPluginInstance& plugin, bool doublePrecision)
{
    Queried<Steinberg::Vst::IAudioProcessor> processor (plugin);

    if (! processor)
        return std::nullopt;

    // A tresult is not a bool: kResultTrue is zero and kResultFalse is not, so the explicit
    // comparison is needed.
    return processor->canProcessSampleSize (doublePrecision ? Steinberg::Vst::kSample64 : Steinberg::Vst::kSample32) == Steinberg::kResultTrue;
}
std::optional<Steinberg::tresult> setComponentState (juce::AudioPluginInstance& plugin, Steinberg::IBStream& stream)
{
    auto* component = componentOf (plugin);

    if (component == nullptr)
        return std::nullopt;

    return component->setState (&stream);
}
} // namespace brannox::host
