#include "PresetBar.h"

#include "core/ProductConstants.h"
#include "editor/Colours.h"

namespace kelmarund
{
PresetController::PresetController (juce::Component& parent, PresetManager& manager, int width)
    : parentComponent (parent)
    , presetManager (manager)
{
    // Leaves 150 free on each side: at a width of 589 the name spans x 150 to 439.
    presetNameButton.setBounds (150, 15, width - 300, 20);
    presetNameButton.setDisplayText (presetManager.getCurrentPresetName());
    parentComponent.addAndMakeVisible (presetNameButton);

    const auto addIconButton = [this] (Kelmarund_ShapeButton& button, int x, int shape)
    {
        button.setBounds (x, 16, 20, 20);
        button.setShape (shape);
        button.setColour (buttonNormalColourId, Colours::white);
        button.setColour (buttonDownColourId, Colours::grey);
        button.addListener (this);
        parentComponent.addAndMakeVisible (button);
    };

    // The last argument is a Kelmarund_ShapeButton::Shape number: the two chevrons, the rounded
    // rectangle, then the plus. At a width of 589 the buttons start at x 478, 503, 528 and 555.
    addIconButton (previousButton, width - 111, 2);
    addIconButton (nextButton, width - 86, 3);
    addIconButton (loadButton, width - 61, 5);
    addIconButton (saveButton, width - 34, 4);

    presetManager.addChangeListener (this);
    presetNameButton.addMouseListener (this, false);

    loadCallback = [this] (const juce::FileChooser& chooser)
    {
        // A cancelled dialog gives an empty File, whose path is empty, so nothing is loaded.
        const auto result = chooser.getResult();

        if (result.getFullPathName().isNotEmpty())
            presetManager.loadPreset (result);
    };

    saveCallback = [this] (const juce::FileChooser& chooser)
    {
        const auto result = chooser.getResult();

        if (result.getFullPathName().isNotEmpty())
            presetManager.savePreset (result);
    };
}

PresetController::~PresetController()
{
    // The manager is only referenced here, so it must forget this listener before the object goes.
    presetManager.removeChangeListener (this);
    presetNameButton.removeMouseListener (this);

    // Reaps an opener that has finished; one still running is left to the desktop.
    if (folderOpenerProcess != nullptr)
        folderOpenerProcess->isRunning();
}

void PresetController::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
    {
        // A factory preset is proposed under the same name in the user folder beside it.
        const auto separator = juce::File::getSeparatorString();
        const auto proposal = currentPresetOrDefault()
                                  .getFullPathName()
                                  .replace (separator + "Factory" + separator, separator + "User" + separator);

        launchChooser ("Save Preset", juce::File (proposal), juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, saveCallback);
    }
    else if (button == &previousButton)
    {
        presetManager.loadPreviousPreset();
    }
    else if (button == &nextButton)
    {
        presetManager.loadNextPreset();
    }
    else if (button == &loadButton)
    {
        openLoadPresetDialog (false);
    }
}

void PresetController::openLoadPresetDialog (bool atCurrentPreset)
{
    const auto start = atCurrentPreset ? currentPresetOrDefault()
                                       : juce::File (kProductPresetPath);

    launchChooser ("Load Preset", start, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, loadCallback);
}

juce::File PresetController::currentPresetOrDefault() const
{
    // A path restored from a project that names no file would make the dialog start in the host's
    // working directory; it starts where it does for a new instance instead.
    const auto current = presetManager.getCurrentPresetFile();
    return current != juce::File() ? current : juce::File (kDefaultPresetPath);
}

void PresetController::launchChooser (const juce::String& title, const juce::File& start, int flags, const std::function<void (const juce::FileChooser&)>& callback)
{
    // Replacing the chooser abandons a dialog still open, so only the newest callback can run.
    fileChooser = std::make_unique<juce::FileChooser> (title, start, kPresetExtension, nativeDialogsAllowed);
    // Returns before the user has answered, which is why the chooser is a member: a local one
    // would be destroyed, and its dialog with it.
    fileChooser->launchAsync (flags, callback);
}

void PresetController::changeListenerCallback (juce::ChangeBroadcaster*)
{
    presetNameButton.setDisplayText (presetManager.getCurrentPresetName());
    presetNameButton.repaint();
}

void PresetController::mouseDown (const juce::MouseEvent& event)
{
    // Ctrl is tested first, so Ctrl and Alt together reveal the folder. A plain press opens the
    // dialog at the current preset, whereas Alt, like the load button, starts at the preset root.
    if (event.mods.isCtrlDown())
        revealCurrentPreset();
    else if (event.mods.isAltDown())
        openLoadPresetDialog (false);
    else
        openLoadPresetDialog (true);
}

void PresetController::revealCurrentPreset()
{
    // A path that names no file has nothing to reveal.
    const auto preset = presetManager.getCurrentPresetFile();

    if (preset == juce::File())
        return;

#if JUCE_LINUX || JUCE_BSD
    // JUCE's reveal on Linux builds a /bin/sh command line from the path, so a folder name holding
    // "$(...)" or backquotes would run. The opener gets the folder as one argument, no shell.
    const auto folder = preset.isDirectory() ? preset : preset.getParentDirectory();

    if (! folder.isDirectory() || folderOpener.isEmpty())
        return;

    auto arguments = folderOpener;
    arguments.add (folder.getFullPathName());

    if (folderOpenerProcess != nullptr)
        folderOpenerProcess->isRunning(); // reaps the previous one if it has finished

    folderOpenerProcess = std::make_unique<juce::ChildProcess>();
    folderOpenerProcess->start (arguments, 0);
#else
    preset.revealToUser();
#endif
}
} // namespace kelmarund
