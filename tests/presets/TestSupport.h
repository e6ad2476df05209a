#pragma once

#include "core/PluginProcessor.h"
#include "core/ProductConstants.h"
#include "tests/kit/StateBlock.h"
#include "tests/kit/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sys/stat.h>

namespace brannox_test
{
/** Gives each test its own empty home folder, so presets and settings never leak between tests. */
class TempHomeTest : public ::testing::Test
{
protected:
    juce::File factoryFolder() const { return temporaryHome.presetRoot().getChildFile ("Factory"); }

    const testkit::ScopedTemporaryHome temporaryHome;
    const juce::File& home = temporaryHome.folder();
};

/** Counts change messages; pending ones are delivered on demand instead of by the message loop. */
struct ChangeCounter : juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b)
        : broadcaster (b)
    {
        broadcaster.addChangeListener (this);
    }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

    int deliver()
    {
        broadcaster.dispatchPendingMessages();
        return count;
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

inline juce::RangedAudioParameter& parameter (KelmarundTemplateAudioProcessor& processor, const juce::String& id)
{
    auto* found = processor.getValueTreeState().getParameter (id);
    EXPECT_NE (found, nullptr) << id;
    return *found;
}

inline float realValue (KelmarundTemplateAudioProcessor& processor, const juce::String& id)
{
    auto& p = parameter (processor, id);
    return p.convertFrom0to1 (p.getValue());
}

/** Sets a parameter as a host does, by its real value. */
inline void setRealValue (KelmarundTemplateAudioProcessor& processor, const juce::String& id, float value)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

/** Every parameter's real value, by identifier. */
inline std::map<juce::String, float> realValues (KelmarundTemplateAudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->getParameterID()] = ranged->convertFrom0to1 (ranged->getValue());

    return values;
}

inline std::map<juce::String, float> defaultValues (KelmarundTemplateAudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->getParameterID()] = ranged->convertFrom0to1 (ranged->getDefaultValue());

    return values;
}

/** A value of every parameter that differs from its default. */
inline void setEveryParameterAwayFromDefault (KelmarundTemplateAudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            ranged->setValueNotifyingHost (ranged->getDefaultValue() < 0.5f ? 0.83f : 0.17f);
}

inline juce::String stateText (KelmarundTemplateAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

/** A file's bytes; a file that cannot be read fails the test. */
inline juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    EXPECT_TRUE (file.loadFileAsData (data)) << file.getFullPathName();
    return data;
}
} // namespace brannox_test
