/*
 * Formats facts about a module and a loaded plug-in as text for people to read or compare. One
 * report works from values that were already gathered, so it needs no loaded module. The other
 * questions a live session and changes it on the way: asking about layouts releases the instance,
 * after which it is prepared again for the values that depend on the rate. Texts from the plug-in
 * are put in quotes so that empty ones and stray spaces show.
 */
#include "HostReport.h"

#include "Vst3Queries.h"

namespace brannox::host
{
namespace
{
    juce::String quoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }

    juce::String yesNo (bool value)
    {
        return value ? "yes" : "no";
    }

    // Gives one line per bus in the given direction, with the layout in use now rather than the
    // ones the plug-in could accept. The text is empty when there are no buses.
    juce::String describeBuses (juce::AudioPluginInstance& plugin, bool isInput)
    {
        juce::String text;

        for (int index = 0; index < plugin.getBusCount (isInput); ++index)
        {
            auto* bus = plugin.getBus (isInput, index);
            text << (isInput ? "input" : "output") << " bus " << index << ": " << quoted (bus->getName())
                 << ", " << bus->getCurrentLayout().getDescription()
                 << ", " << bus->getNumberOfChannels() << " channel(s)"
                 << (bus->isEnabledByDefault() ? ", enabled by default" : "") << "\n";
        }

        return text;
    }

    juce::String describeParameter (juce::AudioProcessorParameter& parameter)
    {
        // The parameter ID belongs to JUCE's hosted parameter class; a parameter of another kind
        // is listed with "?" in its place.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
        const auto defaultValue = parameter.getDefaultValue();

        juce::String text;
        // Values are normalised from 0 to 1, so the range is shown by asking the plug-in for its
        // text at both ends. A switch with two states has stepCount 1, one with three states has
        // 2.
        text << "  " << juce::String (parameter.getParameterIndex()).paddedLeft (' ', 2)
             << "  id " << (hosted != nullptr ? hosted->getParameterID() : juce::String ("?")).paddedLeft (' ', 10)
             << "  " << quoted (parameter.getName (kUnlimitedText))
             << "  default " << juce::String (defaultValue, 6) << " " << quoted (parameter.getText (defaultValue, kUnlimitedText))
             << "  range " << quoted (parameter.getText (0.0f, kUnlimitedText))
             << " .. " << quoted (parameter.getText (1.0f, kUnlimitedText))
             // In VST3 terms: 0 for a continuous parameter, else the number of states minus one.
             << "  stepCount " << (parameter.isDiscrete() ? parameter.getNumSteps() - 1 : 0)
             << "  label " << quoted (parameter.getLabel());

        if (! parameter.isAutomatable())
            text << "  not automatable";

        return text << "\n";
    }
} // namespace

juce::String describeFactory (const FactoryInfo& info)
{
    juce::String text;
    text << "library: " << info.library.getFullPathName() << "\n"
         << "exports: GetPluginFactory " << yesNo (info.hasGetPluginFactory)
         << ", " << kModuleEntryName << " " << yesNo (info.hasModuleEntry)
         << ", " << kModuleExitName << " " << yesNo (info.hasModuleExit) << "\n";

    // The exports above are known even when loading failed, but the factory fields below would be
    // just defaults, so the report ends here.
    if (! info.loaded())
        return text << "error: " << info.error << "\n";

    text << "factory: vendor " << quoted (info.vendor) << ", url " << quoted (info.url)
         << ", email " << quoted (info.email) << ", flags 0x" << juce::String::toHexString (info.flags)
         << ", IPluginFactory2 " << yesNo (info.hasFactory2) << ", IPluginFactory3 " << yesNo (info.hasFactory3) << "\n"
         << "classes: " << (int) info.classes.size() << "\n";

    for (size_t index = 0; index < info.classes.size(); ++index)
    {
        const auto& entry = info.classes[index];
        text << "  class " << (int) index << ": " << quoted (entry.name)
             << ", category " << quoted (entry.category)
             << ", subcategories " << quoted (entry.subCategories)
             << ", vendor " << quoted (entry.vendor)
             << ", version " << quoted (entry.version)
             << ", sdk " << quoted (entry.sdkVersion)
             << ", cid " << entry.classIdText() << "\n";
    }

    return text;
}

// The order of the questions matters: the layouts come first because each check releases the
// instance, and the latency and tail come after it has been prepared. The session is left
// prepared.
juce::String describePlugin (PluginSession& session)
{
    auto& plugin = session.plugin();
    const auto& description = session.description();
    // Read up front so that the same rate is used for preparing and for the tail line.
    const auto rate = session.getSampleRate();

    juce::String text;
    text << "plug-in: " << quoted (plugin.getName()) << " by " << quoted (description.manufacturerName)
         << ", version " << quoted (description.version) << ", category " << quoted (description.category) << "\n"
         << describeBuses (plugin, true)
         << describeBuses (plugin, false);

    text << "layouts:";

    // Each layout is only checked, not applied, so the session keeps the one it had.
    for (auto layout : { ChannelLayout::monoToMono, ChannelLayout::monoToStereo, ChannelLayout::stereoToStereo, ChannelLayout::stereoToMono })
        text << " " << toString (layout) << (session.supportsLayout (toBusesLayout (layout)) ? " accepted," : " rejected,");

    // Each entry ends in a comma, so the last one is cut: " a accepted, b rejected," loses its
    // final character before the line break.
    text = text.dropLastCharacters (1) + "\n";

    // The tail reaches the host in samples at the prepared rate, so ask a prepared instance.
    if (! session.isPrepared())
        session.prepare (rate, session.getBlockSize());

    const auto tailSamples = readTailSamples (plugin);
    const auto doubles = canProcessSampleSize (plugin, true);
    // A tail that could not be read shows as "?", while an unanswered sample-size question counts
    // as "no".
    text << "latency: " << plugin.getLatencySamples() << " samples\n"
         << "tail: " << (tailSamples ? juce::String (*tailSamples) : juce::String ("?")) << " samples at " << rate << " Hz ("
         << plugin.getTailLengthSeconds() << " s)\n"
         << "samples: 32-bit " << yesNo (canProcessSampleSize (plugin, false).value_or (false))
         << ", 64-bit " << yesNo (doubles.value_or (false)) << "\n"
         << "midi: input " << yesNo (plugin.acceptsMidi()) << ", output " << yesNo (plugin.producesMidi()) << "\n";

    // The section is left out when no lists could be read. The separator closes and reopens the
    // quotes, so programs A and B appear as "A", "B".
    if (const auto lists = readProgramLists (plugin))
    {
        text << "program lists: " << (int) lists->size() << "\n";

        for (const auto& list : *lists)
            text << "  " << quoted (list.name) << ": " << list.programNames.size() << " program(s): \""
                 << list.programNames.joinIntoString ("\", \"") << "\"\n";
    }

    const auto& parameters = plugin.getParameters();
    text << "parameters: " << parameters.size();

    // The bypass parameter is named here by its full text, so it can be matched with its line in
    // the list below.
    if (auto* bypass = plugin.getBypassParameter())
        text << " (bypass: " << quoted (bypass->getName (kUnlimitedText)) << ")";

    text << "\n";

    for (auto* parameter : parameters)
        text << describeParameter (*parameter);

    return text;
}
} // namespace brannox::host
