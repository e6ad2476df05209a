#include "ReferenceCanvas.h"
#include "WidgetTestSupport.h"

#include "editor/Canvas.h"
#include "editor/Colours.h"
#include "tests/kit/CaseNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>

using kelmarund::Kelmarund_Canvas;

namespace
{
using History = std::array<float, 256>;

struct Histories
{
    const char* name;
    History left;
    History right;
};

History filled (const std::function<float (int)>& level)
{
    History history {};

    for (int i = 0; i < (int) history.size(); ++i)
        history[(size_t) i] = level (i);

    return history;
}

History randomHistory (int seed)
{
    juce::Random random (seed);
    // Above 1 is drawn fully opaque, tiny levels only just above the floor.
    return filled ([&] (int)
        { return random.nextBool() ? random.nextFloat() * 1.3f : random.nextFloat() * 1.0e-4f; });
}

const std::vector<Histories>& histories()
{
    static const std::vector<Histories> list {
        { "silence", {}, {} },
        { "full scale", filled ([] (int)
                            { return 1.0f; }),
            filled ([] (int)
                { return 1.0f; }) },
        { "ramp", filled ([] (int i)
                      { return (float) i / 63.0f; }),
            filled ([] (int i)
                { return (float) (i % 64) / 126.0f; }) },
        { "random", randomHistory (1), randomHistory (2) },
    };

    return list;
}

/** A display where the editor puts it: at (25, 68) in a 589 by 430 panel drawn through the scale,
    inside a window-sized root, so its dots land between device pixels as on screen. */
template <class Display>
struct PlacedDisplay
{
    PlacedDisplay()
    {
        root.addAndMakeVisible (panel);
        panel.addAndMakeVisible (display);
        panel.setBounds (0, 0, 589, 430);
        display.setBounds (25, 68, 539, 120);
        display.setColour (kelmarund::displayColourId, kelmarund::Colours::blue);
    }

    void setScale (float scale)
    {
        panel.setTransform (juce::AffineTransform::scale (scale));
        root.setSize ((int) (589.0f * scale), (int) (430.0f * scale));
    }

    /** Paints the window, or only the given area of it, over the editor's background. */
    void paint (juce::Image& image, juce::Rectangle<int> area)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        g.fillAll (kelmarund::Colours::background);
        root.paintEntireComponent (g, true);
    }

    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, root.getWidth(), root.getHeight(), true);
        paint (image, image.getBounds());
        return image;
    }

    juce::Component root;
    juce::Component panel;
    Display display;
};

void show (Kelmarund_Canvas& canvas, const History& left, const History& right)
{
    canvas.setLevels (left.data(), right.data());
}

void show (widgettest::ReferenceCanvas& canvas, const History& left, const History& right)
{
    std::copy (left.begin(), left.end(), canvas.leftLevels);
    std::copy (right.begin(), right.end(), canvas.rightLevels);
}

struct Difference
{
    int largest = 0;
    int pixels = 0;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference difference;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            const auto largest = std::max ({ std::abs ((int) p.getAlpha() - (int) q.getAlpha()),
                std::abs ((int) p.getRed() - (int) q.getRed()),
                std::abs ((int) p.getGreen() - (int) q.getGreen()),
                std::abs ((int) p.getBlue() - (int) q.getBlue()) });

            difference.largest = std::max (difference.largest, largest);
            difference.pixels += largest > 0 ? 1 : 0;
        }
    }

    return difference;
}

/** Notes the areas the canvas asks to have repainted, as the window would receive them. */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& c)
        : owner (c)
    {
    }

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }

    bool invalidateAll() override
    {
        ++wholeRepaints;
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }

    void releaseResources() override {}

    juce::Component& owner;
    juce::RectangleList<int> areas;
    int wholeRepaints = 0;
};

class CanvasPicture : public ::testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        reference.setScale (GetParam());
        canvas.setScale (GetParam());
    }

    PlacedDisplay<widgettest::ReferenceCanvas> reference;
    PlacedDisplay<Kelmarund_Canvas> canvas;
};

std::string scaleName (const ::testing::TestParamInfo<float>& info)
{
    return "Scale" + testkit::numberName (info.param);
}
} // namespace

// The cached dots against one path per dot, history after history through the same canvas, which
// was first drawn at another scale.
TEST_P (CanvasPicture, MatchesOnePathFilledPerDot)
{
    canvas.setScale (GetParam() == 1.0f ? 2.0f : 1.0f);
    show (canvas.display, randomHistory (3), randomHistory (4));
    canvas.render();
    canvas.setScale (GetParam());

    for (const auto& h : histories())
    {
        SCOPED_TRACE (h.name);
        show (reference.display, h.left, h.right);
        show (canvas.display, h.left, h.right);

        const auto difference = compare (reference.render(), canvas.render());
        std::cout << "scale " << GetParam() << ", " << h.name << ": largest difference " << difference.largest
                  << "/255, in " << difference.pixels << " pixels\n";
        EXPECT_LE (difference.largest, 2);
    }
}

// What the canvas asks to have repainted after a change is all that changed: painting only that
// over the old picture gives the new one.
TEST_P (CanvasPicture, RepaintingTheRequestedAreasBringsThePictureUpToDate)
{
    auto& display = canvas.display;
    auto* recorder = new RepaintRecorder (display);
    display.setCachedComponentImage (recorder);

    struct Change
    {
        const char* name;
        History left, right;
        int areasAtMost;
        bool onlyTheEdges;
    };

    auto shifted = [] (const History& h, float newest)
    {
        auto next = h;
        std::rotate (next.begin(), next.begin() + 1, next.begin() + 64);
        next[63] = newest;
        return next;
    };

    const auto start = randomHistory (5);
    auto tail = History {};
    tail[63] = 0.3f;
    auto fading = tail;
    fading[63] = 0.2f;
    auto unseen = fading;
    unseen[63] = std::nextafter (fading[63], 1.0f);
    unseen[100] = 1.0f;

    // The newest left point is drawn at the right edge, the newest right point at the left edge.
    const std::vector<Change> changes {
        { "a new point", shifted (start, 0.7f), shifted (start, 0.1f), 4, false },
        { "silence with a tail", tail, tail, 1, false },
        { "the tail fades", fading, fading, 2, true },
        { "nothing visible changes", unseen, unseen, 0, false },
    };

    show (display, start, start);
    auto image = canvas.render();

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        recorder->areas.clear();
        recorder->wholeRepaints = 0;
        show (display, change.left, change.right);
        show (reference.display, change.left, change.right);

        EXPECT_EQ (recorder->wholeRepaints, 0);
        EXPECT_LE (recorder->areas.getNumRectangles(), change.areasAtMost);

        for (const auto& area : recorder->areas)
        {
            canvas.paint (image, canvas.root.getLocalArea (&display, area));

            // A dot's column is 8.4 wide: a fading tail touches only the columns at the edges.
            if (change.onlyTheEdges)
            {
                EXPECT_LT (area.getWidth(), 12) << area.toString();
            }
        }

        EXPECT_LE (compare (reference.render(), image).largest, 2);
    }
}

INSTANTIATE_TEST_SUITE_P (Scales, CanvasPicture, ::testing::Values (0.8f, 1.0f, 1.4f, 2.0f), scaleName);
