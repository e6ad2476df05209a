#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace kelmarund
{
/** Owns the current preset and the preset file format: lists, loads, steps through and saves
    preset files, builds and applies the plug-in state element, and broadcasts every change of the
    current preset. */
class PresetManager : public juce::ChangeBroadcaster
{
public:
    /** Receives the warning for a preset file of another format. */
    using AlertFunction = std::function<void (const juce::MessageBoxOptions&)>;

    explicit PresetManager (juce::AudioProcessorValueTreeState& parameterTree);

    juce::Array<juce::File> getPresetList() const;
    void loadPreset (juce::File file);
    void loadNextPreset();
    void loadPreviousPreset();
    void savePreset (juce::File file);

    void setCurrentPresetPath (juce::String path);
    juce::String getCurrentPresetPath() const;
    juce::String getCurrentPresetName() const;

    /** The file the current preset path names, or juce::File() when it names none. */
    juce::File getCurrentPresetFile() const;

    /** The file a stored preset path names. A path restored from a host project may be anything;
        one that is not absolute names no file (juce::File() is returned), so it never resolves
        against the host's working directory. */
    static juce::File fileFromPath (const juce::String& path);

    /** The longest preset path taken from a plug-in state, in characters: longer than any path a
        file system gives, short enough that a state holding it always loads again. */
    static constexpr int kMaximumPresetPathLength = 4096;

    std::unique_ptr<juce::XmlElement> createStateXml();
    void applyStateXml (const juce::XmlElement* xml);

    void showAlertForPreset (const juce::String& presetName);

    /** Replaces how the warning reaches the user; by default it is shown in an asynchronous alert
        box. Tests observe it through this. */
    void setAlertFunction (AlertFunction newAlertFunction);

private:
    void stepThroughPresets (int step);
    void replaceParameters (const juce::XmlElement& parametersXml);

    juce::AudioProcessorValueTreeState& parameters;
    juce::String currentPresetPath;

    // The host's state thread and the message thread both read and write the path.
    juce::CriticalSection pathLock;
    AlertFunction alertFunction;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
    JUCE_DECLARE_NON_MOVEABLE (PresetManager)
};
} // namespace kelmarund
