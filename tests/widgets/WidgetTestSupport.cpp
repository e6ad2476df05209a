/*
 * Supplies what the widget tests share: a recorder of host events, a mouse script, rendering to an
 * image, pixel checks and parameter setting. The recorder listens to the processor and appends
 * each event in order of arrival, so tests can compare the whole sequence as text. The mouse
 * script calls a component's handlers directly and remembers the press position and click count
 * for the later drag and release, so press must come first. Rendered images start fully
 * transparent, and the pixel checks depend on this to treat alpha 0 as not drawn.
 */
#include "WidgetTestSupport.h"

#include <algorithm>
#include <cmath>

namespace widgettest
{
HostRecorder::HostRecorder (juce::AudioProcessor& processorToWatch)
    : processor (processorToWatch)
{
    // The processor keeps a pointer to this recorder until the destructor removes it, so the
    // recorder must not outlive the processor. A recorder local to a test body goes before the
    // fixture's processor does.
    processor.addListener (this);
}

HostRecorder::~HostRecorder()
{
    processor.removeListener (this);
}

int HostRecorder::count (HostEvent::Kind kind) const
{
    return (int) std::count_if (events.begin(), events.end(), [kind] (const HostEvent& e)
        { return e.kind == kind; });
}

juce::String HostRecorder::describe() const
{
    // Events are joined by commas, with values to six decimals, for example "begin TimeSync, value
    // TimeSync 1.000000, end TimeSync". Tests compare this text exactly, so changing the format
    // breaks them.
    juce::StringArray lines;

    for (const auto& e : events)
    {
        if (e.kind == HostEvent::Kind::begin)
            lines.add ("begin " + e.parameterID);
        else if (e.kind == HostEvent::Kind::end)
            lines.add ("end " + e.parameterID);
        else
            lines.add ("value " + e.parameterID + " " + juce::String (e.normalisedValue, 6));
    }

    return lines.joinIntoString (", ");
}

juce::String HostRecorder::idOf (int index) const
{
    // JUCE's array returns null for an index out of range and the cast passes null on, so a bad
    // index and a parameter without an id both give an empty string.
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
        return withId->getParameterID();

    return {};
}

void HostRecorder::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    events.push_back ({ HostEvent::Kind::value, idOf (index), value });
}

void HostRecorder::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // Gesture events carry no value, so normalisedValue keeps its default of 0.
    events.push_back ({ HostEvent::Kind::begin, idOf (index) });
}

void HostRecorder::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    events.push_back ({ HostEvent::Kind::end, idOf (index) });
}

//==============================================================================
MouseScript::MouseScript (juce::Component& target)
    : component (target)
{
}

juce::MouseEvent MouseScript::make (juce::Point<float> position, juce::ModifierKeys modifiers, int clicks, bool dragged) const
{
    // The same time serves as event time and press time, so the event reports no time passing
    // since the press.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
        position,
        modifiers,
        juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation,
        juce::MouseInputSource::defaultTiltX,
        juce::MouseInputSource::defaultTiltY,
        &component,
        &component,
        now,
        downPosition,
        now,
        clicks,
        dragged);
}

void MouseScript::press (juce::Point<float> position, juce::ModifierKeys modifiers, int clicks)
{
    // Must come before make, which reads downPosition for the event.
    downPosition = lastPosition = position;
    clickCount = clicks;
    // Calls the handler directly, past JUCE's own dispatch, so hit testing and separately added
    // mouse listeners play no part. The left button is added to the given modifiers, which keeps
    // keys such as shift.
    component.mouseDown (make (position, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier), clicks, false));
}

void MouseScript::dragTo (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    lastPosition = position;
    component.mouseDrag (make (position, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier), clickCount, true));
}

void MouseScript::release (juce::ModifierKeys modifiers)
{
    // Released at the last position reached. The event counts as dragged when that differs from
    // the press position.
    component.mouseUp (make (lastPosition, modifiers, clickCount, lastPosition != downPosition));
}

void MouseScript::verticalDrag (juce::Point<float> start, float dy, juce::ModifierKeys modifiers, int events)
{
    press (start, modifiers);

    // By default several events, 10 pixels apart, as a real drag delivers them.
    const int steps = events > 0 ? events : juce::jmax (1, (int) std::ceil (std::abs (dy) / 10.0f));
    // Each position is measured from the start and not from the previous step, so rounding doesn't
    // build up and the last one lands on dy. A dy of -35 gives 4 steps: -8.75, -17.5, -26.25 and
    // -35. A dy of 0 still gives one step, which avoids dividing by zero.
    for (int i = 1; i <= steps; ++i)
        dragTo (start.translated (0.0f, dy * (float) i / (float) steps), modifiers);

    release (modifiers);
}

//==============================================================================
juce::Image render (juce::Component& component, const juce::String& suffix)
{
    // The final argument clears the image, so pixels the component leaves alone read as alpha 0.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);

    {
        juce::Graphics g (image);
        // Paints child components too; passing true ignores the component's own alpha setting. The
        // enclosing block ends the Graphics before the image is read.
        component.paintEntireComponent (g, true);
    }

    // Null when no test is running, so render may only be called from within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto name = juce::String (info->test_suite_name()) + "." + info->name() + "-" + suffix;
    // Names of parameterised tests contain slashes, as in "Choices/BufferGrid", which would
    // otherwise be taken as subfolders.
    name = name.replaceCharacters ("/ ", "__");

    const juce::File folder (BRANNOX_TEST_IMAGE_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A JUCE output stream opened on an existing file writes at its end, so an old picture has to
    // go first.
    file.deleteFile();

    // If the file can't be opened the picture is simply not kept; the returned image and the
    // test's result don't depend on it.
    if (auto stream = file.createOutputStream())
        juce::PNGImageFormat().writeImageToStream (image, *stream);

    return image;
}

int alphaAt (const juce::Image& image, int x, int y)
{
    // JUCE returns transparent black outside the image, so such coordinates count as empty.
    return image.getPixelAt (x, y).getAlpha();
}

bool hasColour (const juce::Image& image, int x, int y, juce::Colour colour, int tolerance)
{
    const auto pixel = image.getPixelAt (x, y);

    // The alpha condition comes first because a faint pixel's colour has lost precision through
    // premultiplication.
    return pixel.getAlpha() >= 128 && std::abs ((int) pixel.getRed() - (int) colour.getRed()) <= tolerance && std::abs ((int) pixel.getGreen() - (int) colour.getGreen()) <= tolerance && std::abs ((int) pixel.getBlue() - (int) colour.getBlue()) <= tolerance;
}

int countDrawnPixels (const juce::Image& image)
{
    int drawn = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (alphaAt (image, x, y) > 0)
                ++drawn;

    return drawn;
}

void expectPixels (const juce::Image& image, const std::vector<Pixel>& pixels, const juce::String& context)
{
    for (const auto& p : pixels)
    {
        const auto alpha = alphaAt (image, p.x, p.y);

        // Alpha from 1 to 127 fails either way, so a faintly covered edge pixel can't be listed as
        // drawn or as empty.
        if (p.drawn)
            EXPECT_GE (alpha, 128) << context << ": pixel (" << p.x << ", " << p.y << ") should be drawn";
        else
            EXPECT_EQ (alpha, 0) << context << ": pixel (" << p.x << ", " << p.y << ") should be empty";
    }
}

void expectPixels (const juce::Image& image, std::initializer_list<Pixel> pixels, const juce::String& context)
{
    // The explicit vector selects the other overload; passing the list on unchanged would call
    // this one again.
    expectPixels (image, std::vector<Pixel> (pixels), context);
}

//==============================================================================
void ProcessorTest::setValue (const juce::String& id, float value)
{
    // The id must name an existing parameter, because parameter() dereferences the tree's result.
    // No gesture is opened, so a recorder sees value events here without begin or end.
    auto& p = parameter (id);
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}
} // namespace widgettest
