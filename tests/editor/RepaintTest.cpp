#include "PanelTestSupport.h"

#include "core/ParameterIds.h"
#include "tests/kit/CaseNames.h"

#include <gtest/gtest.h>

#include <thread>

using namespace kelmarund;
using paneltest::panelOf;

namespace
{
/** A window holding the editor, as a host's window does, that notes every area it paints. */
class PaintWatcher : public juce::Component
{
public:
    void paintOverChildren (juce::Graphics& g) override { painted.push_back (g.getClipBounds()); }

    std::vector<juce::Rectangle<int>> painted;
};

/** Counts the paints of one child, and its repaint requests, without changing what it draws. */
class ChildPaintCounter : public juce::CachedComponentImage
{
public:
    explicit ChildPaintCounter (juce::Component& c)
        : owner (c)
    {
    }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        owner.paintEntireComponent (g, false);
    }

    bool invalidateAll() override
    {
        ++requests;
        return true;
    }

    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++requests;
        return true;
    }

    void releaseResources() override {}

    juce::Component& owner;
    int paints = 0;
    int requests = 0;
};

class EditorRepaints : public ::testing::TestWithParam<double>
{
protected:
    void SetUp() override
    {
        home.writeStoredScale (juce::String (GetParam()));
        editor = std::make_unique<KelmarundTemplateAudioProcessorEditor> (processor);
        window.setSize (editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        canvasCounter = new ChildPaintCounter (panelOf (*editor).canvas);
        panelOf (*editor).canvas.setCachedComponentImage (canvasCounter);

        window.addToDesktop (0);
        window.setVisible (true);

        // The first paint of the whole window, the first tempo text and whatever else opening posts.
        ASSERT_TRUE (testkit::pumpUntil ([this]
            { return canvasCounter->paints > 0; }));
        testkit::pumpMessages (300);
        forget();
    }

    void TearDown() override
    {
        window.removeFromDesktop();
        editor.reset();
    }

    void forget()
    {
        window.painted.clear();
        canvasCounter->paints = 0;
        canvasCounter->requests = 0;
    }

    juce::Rectangle<int> canvasInWindow() { return window.getLocalArea (&panelOf (*editor).canvas, panelOf (*editor).canvas.getLocalBounds()); }

    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    std::unique_ptr<KelmarundTemplateAudioProcessorEditor> editor;
    PaintWatcher window;
    ChildPaintCounter* canvasCounter = nullptr;
};

std::string scaleName (const ::testing::TestParamInfo<double>& info)
{
    return "Scale" + testkit::numberName (info.param);
}
} // namespace

// A stopped host: the history stays as it is and the tempo does not move.
TEST_P (EditorRepaints, NothingWhileNothingChangesAndOnePaintOfTheDisplayForANewPoint)
{
    testkit::pumpMessages (1000);
    EXPECT_EQ (canvasCounter->requests, 0);
    EXPECT_EQ (canvasCounter->paints, 0);
    EXPECT_TRUE (window.painted.empty()) << window.painted.size() << " paints, the first of " << window.painted.front().toString();

    // A new point as the audio thread publishes it: the history moves on by one.
    for (size_t i = 1; i < 64; ++i)
        processor.waveformLeft[i - 1].store (processor.waveformLeft[i].load());

    processor.waveformLeft[63].store (0.5f);
    EXPECT_TRUE (testkit::pumpUntil ([this]
        { return canvasCounter->paints > 0; }));
    testkit::pumpMessages (200);

    EXPECT_EQ (canvasCounter->paints, 1);
    ASSERT_EQ (window.painted.size(), 1u);
    EXPECT_TRUE (canvasInWindow().contains (window.painted.front())) << window.painted.front().toString();
}

// Host automation from another thread reaches the knob and its value label, and repaints them,
// not the display.
TEST_P (EditorRepaints, AutomationRepaintsItsControlAndNotTheDisplay)
{
    auto& panel = panelOf (*editor);
    const auto before = panel.feedbackReadout.getText();

    std::thread automation ([this]
        { paneltest::setParameter (processor, kParameter_Feedback, -35.0f); });
    automation.join();

    EXPECT_TRUE (testkit::pumpUntil ([&]
        { return panel.feedbackReadout.getText() != before && ! window.painted.empty(); }));
    testkit::pumpMessages (200);

    auto* parameter = processor.getValueTreeState().getParameter (kParameter_Feedback);
    EXPECT_EQ (panel.feedbackReadout.getText(), parameter->getText (parameter->getValue(), 100));
    EXPECT_EQ (canvasCounter->paints, 0);

    const auto control = window.getLocalArea (&panel, panel.feedbackKnob.getBounds().getUnion (panel.feedbackReadout.getBounds()));

    for (const auto& area : window.painted)
    {
        EXPECT_FALSE (area.intersects (canvasInWindow())) << area.toString();
        EXPECT_TRUE (area.intersects (control)) << area.toString();
    }
}

INSTANTIATE_TEST_SUITE_P (Scales, EditorRepaints, ::testing::Values (1.0, 2.0), scaleName);
