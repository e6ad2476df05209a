/*
 * Shows a plug-in's editor in a desktop window and takes it down again; the caller owns the editor
 * in between.
 */
#include "EditorWindow.h"

#include "RealTimePlayback.h"
#include "WindowCapture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brannox::host
{
std::unique_ptr<juce::AudioProcessorEditor> openEditorWindow (PluginSession& session)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (session.plugin().createEditorIfNeeded());

    if (editor == nullptr)
        return nullptr;

    ignoreXErrors();
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    editor->toFront (false);
    return editor;
}

void closeEditorWindow (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    editor.reset();

    // Twenty rounds with 5 ms pauses let messages still queued after the editor's deletion run for
    // about 100 ms.
    for (int i = 0; i < 20; ++i)
    {
        dispatchPendingMessages();
        juce::Thread::sleep (5);
    }
}
} // namespace brannox::host
