#include "core/PluginProcessor.h"
#include "core/ProductConstants.h"
#include "editor/MainPanel.h"
#include "editor/PluginEditor.h"
#include "tests/kit/FindChild.h"
#include "tests/kit/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// Wine is slow to open and close JUCE's file dialog.
constexpr int kWineTimeoutMs = 60000;

/** An open editor whose save button can be pressed, with JUCE's own dialogs so the proposal can
    be read back. The Factory and User folders exist under the Windows preset root. */
class WindowsPresetBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.getChildFile ("Factory").createDirectory();
        root.getChildFile ("User").createDirectory();

        editor = std::make_unique<KelmarundTemplateAudioProcessorEditor> (processor);
        bar().setNativeDialogsAllowed (false);
        editor->addToDesktop (0);
        editor->setVisible (true);
        ASSERT_TRUE (testkit::deliverPostedMessages (kWineTimeoutMs));
    }

    void TearDown() override
    {
        if (auto* dialog = juce::Component::getCurrentlyModalComponent())
            dialog->exitModalState (0);

        editor.reset();
        ASSERT_TRUE (testkit::deliverPostedMessages (kWineTimeoutMs));
        root.deleteRecursively();
    }

    kelmarund::PresetController& bar()
    {
        return dynamic_cast<kelmarund::Kelmarund_Editor&> (*editor->getChildComponent (0)).presetController;
    }

    juce::String proposalFor (const juce::String& currentPresetPath)
    {
        processor.getPresetManager().setCurrentPresetPath (currentPresetPath);
        bar().buttonClicked (&bar().saveButton);
        EXPECT_TRUE (testkit::deliverPostedMessages (kWineTimeoutMs));

        auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
        auto* browser = dialog != nullptr ? findChild<juce::FileBrowserComponent> (*dialog) : nullptr;

        if (browser == nullptr)
            return "(no save dialog)";

        // Closing takes Wine about 10 s: JUCE's file browser waits that long for its scanning
        // thread to stop.
        const auto proposal = browser->getSelectedFile (0).getFullPathName();
        dialog->exitModalState (0);
        EXPECT_TRUE (testkit::deliverPostedMessages (kWineTimeoutMs));
        return proposal;
    }

    const juce::File root { kelmarund::kProductPresetPath };
    KelmarundTemplateAudioProcessor processor;
    std::unique_ptr<KelmarundTemplateAudioProcessorEditor> editor;
};
} // namespace

TEST_F (WindowsPresetBar, SaveProposesTheUserFolderInBackslashForm)
{
    // The default preset's path is stored with forward slashes; the proposal is in Windows form.
    EXPECT_EQ (proposalFor (kelmarund::kDefaultPresetPath),
        "C:\\Program Files\\Common Files\\Kelmarund\\Brannox\\Presets\\User\\Default.kmd");

    const auto elsewhere = root.getChildFile ("Mine.kmd").getFullPathName();
    EXPECT_EQ (proposalFor (elsewhere), elsewhere);
}
