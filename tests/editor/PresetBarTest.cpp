/*
 * Drives the preset bar of a real editor with mouse events and JUCE's own file dialogs, then
 * checks the shown name, the loaded values and the files on disk. The fixture saves its presets
 * through the processor before it opens the editor; a test then clicks, the click helper delivers
 * the posted messages, and the results are read after that. The bar and the dialogs follow the
 * preset manager's current path, and a path set directly in the manager reaches the bar by
 * message. Dialogs are modal, so one must be closed before the editor takes another click.
 */
#include "PanelTestSupport.h"

#include "core/ParameterIds.h"
#include "core/ProductConstants.h"
#include "tests/kit/StateBlock.h"

#include <gtest/gtest.h>

using namespace kelmarund;
using paneltest::panelOf;

namespace
{
/** A temporary HOME with three factory presets that differ in their "Mix", and an open editor on
    the desktop whose dialogs are JUCE's own, so the test can drive them. */
class PresetBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        factory().createDirectory();
        user().createDirectory();

        auto& presets = processor.getPresetManager();

        // Each file keeps the mix set just before its save, so mix() later tells which preset was
        // really loaded: 10 for Alpha, 20 for Beta, 35 for Default.
        for (const auto& [name, mix] : { std::pair { "Alpha", 10.0f }, { "Beta", 20.0f }, { "Default", 35.0f } })
        {
            paneltest::setParameter (processor, kParameter_Mix, mix);
            processor.getValueTreeState().copyState(); // brings the tree's state up to date
            presets.savePreset (factory().getChildFile (juce::String (name) + ".kmd"));
        }

        presets.setCurrentPresetPath (kDefaultPresetPath);
        paneltest::setParameter (processor, kParameter_Mix, 35.0f);
        ASSERT_TRUE (testkit::deliverPostedMessages());

        editor = std::make_unique<KelmarundTemplateAudioProcessorEditor> (processor);
        // Must come before the first click that opens a dialog, since openFileBrowser() finds only
        // JUCE's own. The editor must also be on the desktop before the mouse is made, because
        // PeerMouse works through the window's peer.
        bar().setNativeDialogsAllowed (false);
        editor->addToDesktop (0);
        editor->setVisible (true);
        mouse = std::make_unique<paneltest::PeerMouse> (*editor);
    }

    void TearDown() override
    {
        // The mouse holds a reference to the editor's peer, so it goes first. Messages left by the
        // closing editor are then delivered while the processor still exists.
        mouse.reset();
        editor.reset();
        ASSERT_TRUE (testkit::deliverPostedMessages());
    }

    juce::File factory() const { return home.presetRoot().getChildFile ("Factory"); }
    juce::File user() const { return home.presetRoot().getChildFile ("User"); }

    PresetController& bar() { return panelOf (*editor).presetController; }
    juce::String shownName() { return bar().presetNameButton.getDisplayText(); }
    float mix() { return processor.getValueTreeState().getRawParameterValue (kParameter_Mix)->load(); }

    // The component's centre is converted to editor coordinates, which the mouse expects. A failed
    // ASSERT here leaves only this helper, and the calling test runs on.
    void clickOn (juce::Component& component, juce::ModifierKeys modifiers = {})
    {
        mouse->click (editor->getLocalPoint (&component, component.getLocalBounds().getCentre().toFloat()), modifiers);
        ASSERT_TRUE (testkit::deliverPostedMessages());
    }

    /** Makes Ctrl-clicks on the preset name run a script that appends the folder it is given to
        the returned file, one line a run. */
    juce::File recordFolderOpens()
    {
        const auto record = home.folder().getChildFile ("opened.txt");
        // The script is written without a byte order mark and with plain line feeds, so that its
        // "#!" line is recognised. The quoted "$@" keeps a folder name with spaces or shell
        // characters as one argument, and printf writes a line for each argument, so a path split
        // in two would show as two lines.
        const auto opener = home.folder().getChildFile ("opener.sh");
        // Every run adds a line, so a run that should not have happened shows beside the next one.
        opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.getFullPathName() + "'\n", false, false, "\n");
        opener.setExecutePermission (true);
        bar().setFolderOpener ({ opener.getFullPathName() });
        return record;
    }

    /** After a click that should have opened nothing: a click on a preset whose folder is there
        reaches the opener, and its folder is then the only line. */
    void expectOnlyTheNextClickOpens (const juce::File& record)
    {
        processor.getPresetManager().setCurrentPresetPath (factory().getChildFile ("Alpha.kmd").getFullPathName());
        ASSERT_TRUE (testkit::deliverPostedMessages());
        clickOn (bar().presetNameButton, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
        // The opener is a process of its own and writes at its own pace, so the file has to be
        // polled. A missing file reads as empty text.
        ASSERT_TRUE (testkit::pumpUntil ([&]
            { return record.loadFileAsString().isNotEmpty(); }));
        // A run from the earlier click would have added its own line, and the comparison with
        // exactly one line would fail.
        EXPECT_EQ (record.loadFileAsString(), factory().getFullPathName() + "\n");
    }

    // Declared first so that the temporary HOME is in place before the processor is constructed
    // and is removed after the processor is destroyed.
    testkit::ScopedTemporaryHome home;
    KelmarundTemplateAudioProcessor processor;
    std::unique_ptr<KelmarundTemplateAudioProcessorEditor> editor;
    std::unique_ptr<paneltest::PeerMouse> mouse;
};
} // namespace

TEST_F (PresetBar, PreviousAndNextStepThroughTheFolderAndTheNameFollows)
{
    EXPECT_EQ (shownName(), "Default");

    clickOn (bar().nextButton); // after the last comes the first
    EXPECT_EQ (shownName(), "Alpha");
    EXPECT_EQ (mix(), 10.0f);

    clickOn (bar().nextButton);
    EXPECT_EQ (shownName(), "Beta");
    EXPECT_EQ (mix(), 20.0f);

    // The first click goes from Beta to Alpha, the second wraps from the first preset round to the
    // last, Default.
    clickOn (bar().previousButton);
    clickOn (bar().previousButton);
    EXPECT_EQ (shownName(), "Default");
    EXPECT_EQ (mix(), 35.0f);
}

TEST_F (PresetBar, SaveProposesTheUserFolderForAFactoryPresetThenTheFileItself)
{
    clickOn (bar().saveButton);
    auto* browser = paneltest::openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isSaveMode());
    // The current preset lies in the factory folder, so the proposal keeps its file name but moves
    // to the user folder.
    EXPECT_EQ (browser->getRoot(), user());
    EXPECT_EQ (browser->getSelectedFile (0), user().getChildFile ("Default.kmd"));

    // Written exactly as named, no extension added, and it becomes the current preset.
    browser->setFileName ("Mine");
    paneltest::confirmOpenFileDialog();

    const auto mine = user().getChildFile ("Mine");
    ASSERT_TRUE (mine.existsAsFile());
    EXPECT_EQ (shownName(), "Mine");
    EXPECT_TRUE (juce::XmlDocument::parse (mine)->hasTagName (kManufacturer));

    clickOn (bar().saveButton);
    // The earlier pointer belonged to the dialog just confirmed, so the browser must be fetched
    // again for each dialog.
    browser = paneltest::openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getSelectedFile (0), mine);
    paneltest::confirmOpenFileDialog();

    // Not in the preset list (no extension): the next step loads the default preset.
    clickOn (bar().nextButton);
    EXPECT_EQ (shownName(), "Default");
    EXPECT_EQ (mix(), 35.0f);
}

TEST_F (PresetBar, LoadThroughTheDialogAndCancelDoesNothing)
{
    clickOn (bar().loadButton);
    auto* browser = paneltest::openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (browser->isSaveMode());
    // The load button starts at the preset root, unlike a plain click on the name, which starts in
    // the current preset's folder.
    EXPECT_EQ (browser->getRoot(), home.presetRoot());

    browser->setRoot (factory());
    browser->setFileName ("Beta.kmd");
    paneltest::confirmOpenFileDialog();
    EXPECT_EQ (shownName(), "Beta");
    EXPECT_EQ (mix(), 20.0f);

    clickOn (bar().loadButton);
    ASSERT_NE (paneltest::openFileBrowser(), nullptr);
    // Ending the modal state with 0 is JUCE's cancel result. The dialog's callback arrives as a
    // message, so it must be delivered before the checks.
    juce::Component::getCurrentlyModalComponent()->exitModalState (0);
    ASSERT_TRUE (testkit::deliverPostedMessages());
    EXPECT_EQ (paneltest::openFileBrowser(), nullptr);
    EXPECT_EQ (shownName(), "Beta");
}

TEST_F (PresetBar, ClicksOnTheNameOpenTheDialogAtTheCurrentPresetOrWithAltAtTheRoot)
{
    clickOn (bar().nextButton);
    // Moving off Default first shows that the dialog follows the current preset and not a fixed
    // starting file.
    ASSERT_EQ (shownName(), "Alpha");

    for (const auto& modifiers : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::shiftModifier) })
    {
        clickOn (bar().presetNameButton, modifiers);
        auto* browser = paneltest::openFileBrowser();
        ASSERT_NE (browser, nullptr);
        EXPECT_EQ (browser->getRoot(), factory());
        EXPECT_EQ (browser->getSelectedFile (0), factory().getChildFile ("Alpha.kmd"));
        juce::Component::getCurrentlyModalComponent()->exitModalState (0);
        ASSERT_TRUE (testkit::deliverPostedMessages());
    }

    clickOn (bar().presetNameButton, juce::ModifierKeys (juce::ModifierKeys::altModifier));
    auto* browser = paneltest::openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getRoot(), home.presetRoot());
}

TEST_F (PresetBar, OpeningTheLoadDialogAbandonsAnOpenSaveDialog)
{
    clickOn (bar().saveButton);
    ASSERT_NE (paneltest::openFileBrowser(), nullptr);

    // Called directly because the open save dialog is modal and would keep a click from reaching
    // the load button.
    bar().openLoadPresetDialog (false);
    ASSERT_TRUE (testkit::deliverPostedMessages());

    auto* browser = paneltest::openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (browser->isSaveMode());

    browser->setRoot (factory());
    browser->setFileName ("Alpha.kmd");
    paneltest::confirmOpenFileDialog();

    EXPECT_EQ (shownName(), "Alpha");
    // Had the save dialog stayed open beneath the load dialog, it would be found here.
    EXPECT_EQ (paneltest::openFileBrowser(), nullptr);
    EXPECT_FALSE (user().getChildFile ("Default.kmd").exists()); // the save dialog never confirmed
}

TEST_F (PresetBar, ARestoredStateShowsItsPresetOnceTheChangeMessageArrives)
{
    // The path changes at once, but the bar learns of it by a posted message, so the old name must
    // still show here.
    processor.getPresetManager().setCurrentPresetPath (factory().getChildFile ("Beta.kmd").getFullPathName());
    EXPECT_EQ (shownName(), "Default");

    ASSERT_TRUE (testkit::deliverPostedMessages());
    EXPECT_EQ (shownName(), "Beta");
}

TEST_F (PresetBar, CtrlClickOpensTheFolderWithoutAShellWhateverItsName)
{
    const auto record = recordFolderOpens();

    const auto previousDirectory = juce::File::getCurrentWorkingDirectory();
    // A relative "touch pwned" run by a shell would create its file in the working directory, so
    // this puts it where the check below looks.
    home.folder().setAsCurrentWorkingDirectory();

    // Each name would run the touch command if a shell parsed the path: by either form of command
    // substitution, or by closing a double quote early.
    for (const juce::String name : { "$(touch pwned)", "`touch pwned`", "x\"; touch pwned; \"" })
    {
        SCOPED_TRACE (name);
        // Clears the last pass's results, so that a record with text in it can only come from this
        // pass's click.
        record.deleteFile();
        home.folder().getChildFile ("pwned").deleteFile();
        const auto folder = home.presetRoot().getChildFile (name);
        ASSERT_TRUE (folder.createDirectory());
        processor.getPresetManager().savePreset (folder.getChildFile ("Trap.kmd"));
        ASSERT_TRUE (testkit::deliverPostedMessages());
        ASSERT_EQ (processor.getPresetManager().getCurrentPresetPath(), folder.getChildFile ("Trap.kmd").getFullPathName());
        ASSERT_EQ (shownName(), "Trap");

        // Ctrl wins over Alt.
        clickOn (bar().presetNameButton,
            juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));

        ASSERT_TRUE (testkit::pumpUntil ([&]
            { return record.loadFileAsString().isNotEmpty(); }));
        EXPECT_EQ (record.loadFileAsString(), folder.getFullPathName() + "\n");
        EXPECT_EQ (paneltest::openFileBrowser(), nullptr);
        EXPECT_FALSE (home.folder().getChildFile ("pwned").exists());
        EXPECT_FALSE (folder.getChildFile ("pwned").exists());
    }

    // A preset whose folder is gone opens nothing.
    record.deleteFile();
    processor.getPresetManager().setCurrentPresetPath (home.folder().getChildFile ("gone/Lost.kmd").getFullPathName());
    ASSERT_TRUE (testkit::deliverPostedMessages());
    clickOn (bar().presetNameButton, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    expectOnlyTheNextClickOpens (record);

    // The working directory belongs to the whole process, so later tests would otherwise start in
    // this test's temporary folder.
    previousDirectory.setAsCurrentWorkingDirectory();
}

TEST_F (PresetBar, ARestoredPathThatIsNotAbsoluteNamesNoFile)
{
    // Resolved against the working directory, the path would name this file.
    const auto previousDirectory = juce::File::getCurrentWorkingDirectory();
    home.folder().setAsCurrentWorkingDirectory();
    // The file really exists at the relative path, so any code that resolved the path against the
    // working directory would find it and select it.
    const auto decoy = home.folder().getChildFile ("Elsewhere/Mine.kmd");
    ASSERT_TRUE (decoy.getParentDirectory().createDirectory());
    processor.getPresetManager().savePreset (decoy);

    const auto block = makeStateBlock ("<Kelmarund presetPath=\"Elsewhere/Mine.kmd\"/>");
    processor.setStateInformation (block.getData(), (int) block.getSize());
    ASSERT_TRUE (testkit::deliverPostedMessages());
    // The restored text is kept as it came, and the bar still takes its name from it. Only the
    // file lookups below must ignore it.
    ASSERT_EQ (processor.getPresetManager().getCurrentPresetPath(), "Elsewhere/Mine.kmd");
    EXPECT_EQ (shownName(), "Mine");

    // The dialogs start where they do for a new instance.
    clickOn (bar().saveButton);
    auto* browser = paneltest::openFileBrowser();
    ASSERT_NE (browser, nullptr);
    // Selecting Mine.kmd or its folder here would mean that the relative path had been resolved;
    // instead the default preset's name is proposed in the user folder.
    EXPECT_EQ (browser->getSelectedFile (0), user().getChildFile ("Default.kmd"));
    juce::Component::getCurrentlyModalComponent()->exitModalState (0);
    ASSERT_TRUE (testkit::deliverPostedMessages());

    clickOn (bar().presetNameButton);
    browser = paneltest::openFileBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getRoot(), factory());
    EXPECT_EQ (browser->getSelectedFile (0), factory().getChildFile ("Default.kmd"));
    juce::Component::getCurrentlyModalComponent()->exitModalState (0);
    ASSERT_TRUE (testkit::deliverPostedMessages());

    // Nothing to reveal.
    const auto record = recordFolderOpens();
    clickOn (bar().presetNameButton, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    expectOnlyTheNextClickOpens (record);

    previousDirectory.setAsCurrentWorkingDirectory();
}
