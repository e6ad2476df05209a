#include "EditorCost.h"

#include "EditorWindow.h"
#include "RealTimePlayback.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <iomanip>

namespace brannox::host
{
namespace
{
    // Long enough for the delayed signal's tail, at the default feedback, to fall below what the
    // display shows (about 12 s) and for its 64 points of history (40 ms each) to move on.
    constexpr double kSettleSeconds = 20.0;
    // The editor's first paints and the window's mapping are not what a session pays for.
    constexpr double kOpenSeconds = 1.0;

    /** CPU time used so far by every thread of this process (user and system). */
    double processCpuSeconds()
    {
#if JUCE_WINDOWS
        FILETIME created, exited, kernel, user;
        GetProcessTimes (GetCurrentProcess(), &created, &exited, &kernel, &user);
        const auto toSeconds = [] (const FILETIME& t)
        { return (double) ((juce::uint64) t.dwHighDateTime << 32 | t.dwLowDateTime) * 1.0e-7; };
        return toSeconds (kernel) + toSeconds (user);
#else
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        const auto toSeconds = [] (const timeval& t)
        { return (double) t.tv_sec + (double) t.tv_usec * 1.0e-6; };
        return toSeconds (usage.ru_utime) + toSeconds (usage.ru_stime);
#endif
    }

    /** Plays for the given time and returns the CPU time used as a percentage of one core. */
    double playAndMeasure (PluginSession& session, const juce::AudioBuffer<float>& signal, int& position, double seconds)
    {
        const auto cpuBefore = processCpuSeconds();
        const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
        playInRealTime (session, signal, position, seconds);
        const auto wall = (juce::Time::getMillisecondCounterHiRes() - wallBefore) * 0.001;
        return 100.0 * (processCpuSeconds() - cpuBefore) / wall;
    }

    juce::String loadAverage()
    {
        const juce::File file ("/proc/loadavg");
        return file.existsAsFile() ? file.loadFileAsString().upToFirstOccurrenceOf (" ", false, false) : juce::String ("unknown");
    }

    void printRow (std::ostream& out, const char* name, double closed, double open)
    {
        out << std::left << std::setw (9) << name << std::right << std::fixed << std::setprecision (1)
            << std::setw (12) << closed << " %" << std::setw (12) << open << " %" << std::setw (15) << (open - closed) << " %\n";
    }
} // namespace

bool measureEditorCost (PluginSession& session, double seconds, std::ostream& out, juce::String& error)
{
    const auto rate = session.getSampleRate();
    const auto channels = session.numInputChannels();
    const auto signal = makeGatedSine (channels, juce::roundToInt (3.0 * rate), rate);
    const juce::AudioBuffer<float> silence (channels, juce::roundToInt (rate));
    int position = 0;

    // Fill the display's history before anything is measured.
    session.render (signal);
    const auto loadBefore = loadAverage();

    const auto signalClosed = playAndMeasure (session, signal, position, seconds);

    auto editor = openEditorWindow (session);

    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }

    const auto bounds = editor->getBounds();
    playInRealTime (session, signal, position, kOpenSeconds);
    const auto signalOpen = playAndMeasure (session, signal, position, seconds);

    position = 0;
    playInRealTime (session, silence, position, kSettleSeconds);
    const auto silenceOpen = playAndMeasure (session, silence, position, seconds);

    closeEditorWindow (editor);
    const auto silenceClosed = playAndMeasure (session, silence, position, seconds);

    out << "editor " << bounds.getWidth() << " x " << bounds.getHeight() << ", " << seconds
        << " s per phase, CPU time of this process as % of one core (load average " << loadBefore
        << " before, " << loadAverage() << " after)\n";
    out << "             editor closed   editor open   editor's share\n";
    printRow (out, "signal", signalClosed, signalOpen);
    printRow (out, "silence", silenceClosed, silenceOpen);
    return true;
}
} // namespace brannox::host
