#pragma once

#include "core/PresetManager.h"
#include "editor/ShapeButton.h"
#include "editor/TextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace kelmarund
{
/** The preset strip of the editor panel: the current preset's name and the previous, next, load
    and save buttons, with their file dialogs. Adds its buttons to the panel it is given. */
class PresetController : public juce::Button::Listener,
                         public juce::ChangeListener,
                         public juce::MouseListener
{
public:
    PresetController (juce::Component& parent, PresetManager& manager, int width);
    ~PresetController() override;

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent& event) override;

    /** Opens the load dialog at the current preset (true) or at the preset root (false). */
    void openLoadPresetDialog (bool atCurrentPreset);

    /** The program and leading arguments that open a folder in the desktop's file manager; the
        folder is appended as one more argument. */
    void setFolderOpener (const juce::StringArray& command) { folderOpener = command; }

    /** Lets the file dialogs use the desktop's own dialog program when one is installed. */
    void setNativeDialogsAllowed (bool allowed) noexcept { nativeDialogsAllowed = allowed; }

    // The panel's children, public so the layout can be checked from outside.
    juce::Component& parentComponent;
    PresetManager& presetManager;
    Kelmarund_TextButton presetNameButton;
    Kelmarund_ShapeButton previousButton;
    Kelmarund_ShapeButton nextButton;
    Kelmarund_ShapeButton saveButton;
    Kelmarund_ShapeButton loadButton;

private:
    void launchChooser (const juce::String& title, const juce::File& start, int flags, const std::function<void (const juce::FileChooser&)>& callback);
    void revealCurrentPreset();
    juce::File currentPresetOrDefault() const;

    std::function<void (const juce::FileChooser&)> loadCallback;
    std::function<void (const juce::FileChooser&)> saveCallback;
    std::unique_ptr<juce::FileChooser> fileChooser;

    juce::StringArray folderOpener { "xdg-open" };
    std::unique_ptr<juce::ChildProcess> folderOpenerProcess;
    bool nativeDialogsAllowed = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetController)
};
} // namespace kelmarund
