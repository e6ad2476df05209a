#include "HostTestSupport.h"
#include "tests/kit/CaseNames.h"
#include "tests/kit/TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
struct Screenshot
{
    juce::String scale;
    float factor;
};

void PrintTo (const Screenshot& s, std::ostream* os)
{
    *os << s.scale;
}

bool isBackground (juce::Colour c)
{
    return c.getARGB() == 0xff2a2a2a;
}

// Blue that only the display's lit dots and the blue controls draw: well above the grey floor.
bool isBrightBlue (juce::Colour c)
{
    return (int) c.getBlue() - (int) c.getRed() > 80 && c.getBlue() > 150;
}

class EditorScreenshot : public ::testing::TestWithParam<Screenshot>
{
protected:
    void SetUp() override
    {
        // The tool gets a private X server: on a shared one, another test's window could cover
        // the editor while it is read back. Xvfb picks a free display and names it on stdout.
        previousDisplay = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
        ASSERT_TRUE (xServer.start ({ "Xvfb", "-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp" },
            juce::ChildProcess::wantStdOut));
        juce::String number;
        char c = 0;

        while (xServer.readProcessOutput (&c, 1) == 1 && c != '\n')
            number += c;

        ASSERT_TRUE (number.containsOnly ("0123456789") && number.isNotEmpty()) << number;
        setenv ("DISPLAY", (":" + number).toRawUTF8(), 1);
    }

    void TearDown() override
    {
        xServer.kill();

        if (previousDisplay.isNotEmpty())
            setenv ("DISPLAY", previousDisplay.toRawUTF8(), 1);
    }

    const testkit::ScopedTemporaryHome home;
    juce::String previousDisplay;
    juce::ChildProcess xServer;
};
} // namespace

// The tool as a person runs it (scripts/build-install.sh --screenshot): its own process, the
// built module, a test signal playing.
TEST_P (EditorScreenshot, TheToolSavesTheEditorWindowWithTheDisplayShowingTheSignal)
{
    const auto& shot = GetParam();
    const auto png = juce::File (BRANNOX_SCREENSHOT_DIR).getChildFile ("editor-scale-" + shot.scale + ".png");
    png.getParentDirectory().createDirectory();
    png.deleteFile();

    juce::ChildProcess tool;
    ASSERT_TRUE (tool.start ({ BRANNOX_HOST_TOOL, brannox::test::moduleBundle().getFullPathName(), "--scale", shot.scale, "--editor-snapshot", png.getFullPathName() }));
    const auto output = tool.readAllProcessOutput();
    ASSERT_TRUE (tool.waitForProcessToFinish (60000));
    ASSERT_EQ (tool.getExitCode(), 0u) << output;

    const auto image = juce::ImageFileFormat::loadFrom (png);
    ASSERT_TRUE (image.isValid()) << output;

    const auto at = [&] (float x, float y)
    { return image.getPixelAt ((int) (x * shot.factor), (int) (y * shot.factor)); };

    EXPECT_EQ (image.getWidth(), (int) (589.0f * shot.factor));
    EXPECT_EQ (image.getHeight(), (int) (430.0f * shot.factor));

    // The background around and between the controls.
    for (const auto& [x, y] : { std::pair { 5.0f, 100.0f }, { 580.0f, 100.0f }, { 300.0f, 50.0f }, { 150.0f, 420.0f } })
        EXPECT_TRUE (isBackground (at (x, y))) << x << ", " << y << ": " << at (x, y).toDisplayString (false);

    // The display: every dot drawn, some lit in blue by the delayed signal; nothing blue above it.
    int dots = 0, lit = 0, blueAbove = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto logical = juce::Point<float> ((float) x, (float) y) / shot.factor;
            const auto c = image.getPixelAt (x, y);

            if (juce::Rectangle<float> (25.0f, 68.0f, 539.0f, 120.0f).contains (logical))
            {
                dots += isBackground (c) ? 0 : 1;
                lit += isBrightBlue (c) ? 1 : 0;
            }
            else if (logical.y < 60.0f)
            {
                blueAbove += isBrightBlue (c) ? 1 : 0;
            }
        }
    }

    const auto area = 539.0f * 120.0f * shot.factor * shot.factor;
    EXPECT_GT ((float) dots, 0.3f * area);
    EXPECT_GT ((float) lit, 0.01f * area);
    EXPECT_EQ (blueAbove, 0);
}

INSTANTIATE_TEST_SUITE_P (Scales, EditorScreenshot, ::testing::Values (Screenshot { "1.0", 1.0f }, Screenshot { "2.0", 2.0f }), testkit::ByDescription());
