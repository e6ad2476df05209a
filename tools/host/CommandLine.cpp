/*
 * Turns the program's arguments into a HostOptions, or into a single error text. A static table
 * holds a row for each option with its name, value names, help and a function that checks and
 * stores the values. The parser looks options up in that table and the usage text is printed from
 * it, so a new row reaches both. Parsing stops at the first error, and the options are then only
 * partly filled. Checks that need the whole line, such as a missing module, come after the loop.
 */
#include "CommandLine.h"

#include <functional>

namespace brannox::host
{
namespace
{
    // About 35 minutes at 48 kHz: enough for any tail, small enough to allocate.
    constexpr int kMaxLength = 100000000;

    using Apply = std::function<juce::String (HostOptions&, const juce::StringArray&)>;

    /** One option: its name, the names of its values (for the usage text), what it does. */
    struct OptionSpec
    {
        const char* name;
        // The size of this list decides how many arguments the parser takes after the option, so
        // it must match the indices that apply reads.
        juce::StringArray valueNames;
        const char* help;
        // Returns an empty string on success, otherwise the message that ends parsing.
        Apply apply;
    };

    bool isNumber (const juce::String& text)
    {
        // With no point both searches give -1, with one they give the same index, and "1.2.3"
        // gives 1 and 3 and is refused. Signs and exponents are refused too. A lone "." passes but
        // reads as 0, which the range checks of the callers turn away.
        return text.isNotEmpty() && text.containsOnly ("0123456789.") && text.indexOfChar ('.') == text.lastIndexOfChar ('.');
    }

    juce::String setSource (HostOptions& options, SignalSource source)
    {
        // Giving the same source option twice is an error as well, since the first one has already
        // set the source.
        if (options.source != SignalSource::none)
            return "only one of --render, --impulse and --sine may be given";

        options.source = source;
        return {};
    }

    const std::vector<OptionSpec>& optionTable()
    {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid.
        static const std::vector<OptionSpec> table {
            { "--describe", {}, "print what a host sees of the module (the default without other commands)", [] (HostOptions& o, const juce::StringArray&)
                { o.describe = true; return juce::String(); } },
            { "--render", { "IN.wav", "OUT.wav" }, "render a WAV file through the plug-in (OUT is 32-bit float)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    o.inputFile = v[0];
                    o.outputFile = v[1];
                    return setSource (o, SignalSource::wavFile);
                } },
            { "--impulse", { "OUT.wav" }, "render an impulse (1.0 at sample 0)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    o.outputFile = v[0];
                    return setSource (o, SignalSource::impulse);
                } },
            { "--sine", { "HZ", "OUT.wav" }, "render a sine of amplitude 0.5", [] (HostOptions& o, const juce::StringArray& v)
                {
                    if (! isNumber (v[0]) || v[0].getDoubleValue() <= 0.0)
                        return juce::String ("--sine needs a positive frequency");

                    o.sineFrequency = v[0].getDoubleValue();
                    o.outputFile = v[1];
                    return setSource (o, SignalSource::sine);
                } },
            { "--length", { "SAMPLES" }, "length of the test signal, or of the WAV input padded with silence (default 1 s)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    // The digit limit comes before the conversion: nine digits are at most
                    // 999999999, which fits an int, so getIntValue can't overflow ahead of the
                    // comparison. Leading zeros count as digits. Zero is accepted.
                    if (! v[0].containsOnly ("0123456789") || v[0].isEmpty() || v[0].length() > 9 || v[0].getIntValue() > kMaxLength)
                        return juce::String ("--length needs a whole number of samples up to ") + juce::String (kMaxLength);

                    // The field stays empty unless the option is given, which keeps "not given"
                    // apart from a length of 0.
                    o.length = v[0].getIntValue();
                    return juce::String();
                } },
            { "--rate", { "HZ" }, "sample rate (default: the WAV file's, else 44100)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    if (! isNumber (v[0]) || v[0].getDoubleValue() < 1000.0 || v[0].getDoubleValue() > 768000.0)
                        return juce::String ("--rate needs a sample rate from 1000 to 768000");

                    o.sampleRate = v[0].getDoubleValue();
                    return juce::String();
                } },
            { "--block", { "SAMPLES" }, "largest block size; blocks are this long except the last (default 512)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    // Six digits give the upper bound of 999999, so only the lower one needs a
                    // comparison. A block of 0 samples is refused.
                    if (! v[0].containsOnly ("0123456789") || v[0].isEmpty() || v[0].length() > 6 || v[0].getIntValue() < 1)
                        return juce::String ("--block needs a block size from 1 to 999999");

                    o.blockSize = v[0].getIntValue();
                    return juce::String();
                } },
            { "--layout", { "LAYOUT" }, "mono-mono, mono-stereo or stereo-stereo (default: from the input's channels)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    // An unknown name leaves the layout empty, and that is what the next line
                    // tests.
                    o.layout = parseChannelLayout (v[0]);
                    return o.layout.has_value() ? juce::String() : "unknown layout \"" + v[0] + "\"";
                } },
            { "--set", { "ID=TEXT" }, "set a parameter (identifier or display name) from text, as typed in a host", [] (HostOptions& o, const juce::StringArray& v)
                {
                    const auto equals = v[0].indexOfChar ('=');

                    // Covers both a missing "=" (-1) and an empty identifier (0), as in "=5".
                    if (equals <= 0)
                        return "--set needs ID=TEXT, got \"" + v[0] + "\"";

                    // The split is at the first "=", so "A=b=c" sets A to "b=c", and "A=" passes
                    // an empty text. Settings are kept in command-line order, repeats included.
                    o.settings.push_back ({ v[0].substring (0, equals), v[0].substring (equals + 1) });
                    return juce::String();
                } },
            { "--load-state", { "IN.state" }, "restore a state block saved by --save-state, before any --set", [] (HostOptions& o, const juce::StringArray& v)
                {
                    o.loadStateFile = v[0];
                    return juce::String();
                } },
            { "--save-state", { "OUT.state" }, "save the state block a host stores in its project, after the --set options", [] (HostOptions& o, const juce::StringArray& v)
                {
                    o.saveStateFile = v[0];
                    return juce::String();
                } },
            { "--editor-snapshot", { "OUT.png" }, "open the editor with a test signal playing and save what its window shows (needs a display)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    o.snapshotFile = v[0];
                    return juce::String();
                } },
            { "--editor-cost", { "SECONDS" }, "play a gated sine, then silence, in real time and print the CPU time the process uses with the editor closed and open, each for SECONDS (needs a display)", [] (HostOptions& o, const juce::StringArray& v)
                {
                    if (! isNumber (v[0]) || v[0].getDoubleValue() < 1.0 || v[0].getDoubleValue() > 3600.0)
                        return juce::String ("--editor-cost needs a number of seconds from 1 to 3600");

                    o.editorCostSeconds = v[0].getDoubleValue();
                    return juce::String();
                } },
            { "--scale", { "S" }, "store S as the editor scale in the user's settings file before the editor opens", [] (HostOptions& o, const juce::StringArray& v)
                {
                    if (! isNumber (v[0]) || v[0].getDoubleValue() <= 0.0 || v[0].getDoubleValue() > 10.0)
                        return juce::String ("--scale needs a number above 0, up to 10");

                    o.editorScale = v[0].getDoubleValue();
                    return juce::String();
                } },
            { "--help", {}, "show this text", [] (HostOptions& o, const juce::StringArray&)
                { o.showHelp = true; return juce::String(); } },
        };

        return table;
    }
} // namespace

ParseResult parseCommandLine (const juce::StringArray& arguments)
{
    ParseResult result;
    auto& options = result.options;

    // The ok() test ends the loop after any error, so a later argument can't overwrite the first
    // message.
    for (int index = 0; index < arguments.size() && result.ok(); ++index)
    {
        const auto& argument = arguments[index];

        // The module may stand before, between or after the options, because option values are
        // skipped below and never reach this test.
        if (! argument.startsWith ("--"))
        {
            if (options.module.isNotEmpty())
                result.error = "unexpected argument \"" + argument + "\" (the module is " + options.module + ")";
            else
                options.module = argument;

            continue;
        }

        const auto& table = optionTable();
        auto spec = std::find_if (table.begin(), table.end(), [&] (const OptionSpec& s)
            { return argument == s.name; });

        if (spec == table.end())
        {
            result.error = "unknown option " + argument;
            break;
        }

        const int count = spec->valueNames.size();

        // The last value sits at index + count. For "M --render in.wav" that is 1 + 2 = 3 with 3
        // arguments, so the message is "--render needs IN.wav OUT.wav".
        if (index + count >= arguments.size())
        {
            result.error = argument + " needs " + spec->valueNames.joinIntoString (" ");
            break;
        }

        juce::StringArray values;

        // Values are taken as they stand, even when they begin with "--".
        for (int value = 0; value < count; ++value)
            values.add (arguments[index + 1 + value]);

        result.error = spec->apply (options, values);
        // Steps over the values; the loop's own increment then passes the option itself.
        index += count;
    }

    // Help is the one request that works without a module.
    if (result.ok() && ! options.showHelp && options.module.isEmpty())
        result.error = "no module given";

    // Options such as --set, --load-state or --rate ask for no output of their own, so with
    // nothing else the module is described. This also happens for --help alone, which ends with
    // both flags set.
    if (result.ok() && ! options.renders() && ! options.describe && ! options.opensEditor() && options.saveStateFile.isEmpty())
        options.describe = true;

    return result;
}

juce::String usageText()
{
    juce::String text;
    text << "usage: brannox-host MODULE.vst3 [options]\n"
         << "Loads a VST3 module through JUCE's VST3 hosting, prints what a host sees and renders audio offline.\n\n";

    for (const auto& spec : optionTable())
    {
        auto left = juce::String (spec.name) + " " + spec.valueNames.joinIntoString (" ");
        // trimEnd drops the space left after an option without values. The column of 26 holds the
        // longest entry, "--editor-snapshot OUT.png", at 25 characters; a longer one would not be
        // cut but would push its help text to the right.
        text << "  " << left.trimEnd().paddedRight (' ', 26) << " " << spec.help << "\n";
    }

    return text << "\nExit status: 0 on success, 1 when the module does not load or a step fails, 2 for a bad command line.\n";
}
} // namespace brannox::host
