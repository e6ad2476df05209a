#pragma once

#include "core/PluginProcessor.h"
#include "tests/kit/CaseNames.h"
#include "tests/kit/MessagePump.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace widgettest
{
/** One parameter event as a host sees it through the processor. */
struct HostEvent
{
    enum class Kind
    {
        begin,
        value,
        end
    };

    Kind kind;
    juce::String parameterID;
    float normalisedValue = 0.0f;
};

/** Records what the processor reports to its host: gestures and value changes, in order. */
class HostRecorder : private juce::AudioProcessorListener
{
public:
    explicit HostRecorder (juce::AudioProcessor& processorToWatch);
    ~HostRecorder() override;

    std::vector<HostEvent> events;

    int count (HostEvent::Kind kind) const;
    juce::String describe() const;

private:
    juce::String idOf (int index) const;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    juce::AudioProcessor& processor;
};

/** Builds mouse events for a component as JUCE would deliver them during one press. */
class MouseScript
{
public:
    explicit MouseScript (juce::Component& target);

    void press (juce::Point<float> position, juce::ModifierKeys modifiers = {}, int clicks = 1);
    void dragTo (juce::Point<float> position, juce::ModifierKeys modifiers = {});
    void release (juce::ModifierKeys modifiers = {});

    /** A press at a point, a vertical drag by dy pixels (negative is up) in the given number of
        mouse events, and a release. */
    void verticalDrag (juce::Point<float> start, float dy, juce::ModifierKeys modifiers = {}, int events = 0);

private:
    juce::MouseEvent make (juce::Point<float> position, juce::ModifierKeys modifiers, int clicks, bool dragged) const;

    juce::Component& component;
    juce::Point<float> downPosition;
    juce::Point<float> lastPosition;
    int clickCount = 1;
};

/** Renders a component on a transparent image at scale 1 and keeps a PNG of it under the build
    folder's test-images/, named after the running test and the given suffix. */
juce::Image render (juce::Component& component, const juce::String& suffix);

/** Alpha (0..255) of the pixel at x, y. */
int alphaAt (const juce::Image& image, int x, int y);

/** True when the pixel is opaque enough to be drawn and has the colour's red, green and blue. */
bool hasColour (const juce::Image& image, int x, int y, juce::Colour colour, int tolerance = 3);

/** Number of pixels with any alpha. */
int countDrawnPixels (const juce::Image& image);

/** A pixel a picture must cover (alpha at least 128) or leave empty (alpha 0). */
struct Pixel
{
    int x;
    int y;
    bool drawn;
};

/** Checks every pixel of the list, reporting each one that is wrong. */
void expectPixels (const juce::Image& image, std::initializer_list<Pixel> pixels, const juce::String& context);
void expectPixels (const juce::Image& image, const std::vector<Pixel>& pixels, const juce::String& context);

/** A processor with its parameter tree, fresh for every test. */
class ProcessorTest : public ::testing::Test
{
protected:
    KelmarundTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree = processor.getValueTreeState();

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *tree.getParameter (id); }

    /** Sets a parameter the way host automation would, by its value in its own units. */
    void setValue (const juce::String& id, float value);
};
} // namespace widgettest
