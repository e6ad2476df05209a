/*
 * Gives the editor tests access to the panel, the open file dialog, the mouse and the parameters.
 * The dialog helpers start from JUCE's currently modal component, so they do not see a native
 * dialog. PeerMouse keeps its own clock, last position and held modifiers, so a drag has to run as
 * press, dragTo and release, in that order.
 */
#include "PanelTestSupport.h"
#include "tests/kit/FindChild.h"

#include <gtest/gtest.h>

namespace paneltest
{
kelmarund::Kelmarund_Editor& panelOf (KelmarundTemplateAudioProcessorEditor& editor)
{
    return *dynamic_cast<kelmarund::Kelmarund_Editor*> (editor.getChildComponent (0));
}

namespace
{
    juce::Component* openDialog()
    {
        return dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
    }
} // namespace

juce::FileBrowserComponent* openFileBrowser()
{
    if (auto* dialog = openDialog())
        return findChild<juce::FileBrowserComponent> (*dialog);

    return nullptr;
}

void confirmOpenFileDialog()
{
    auto* dialog = openDialog();

    if (dialog == nullptr)
        return;

    // A std::function, so that the lambda can call itself. It searches depth first and returns the
    // first button with a matching text.
    std::function<juce::TextButton*(juce::Component&)> findButton = [&] (juce::Component& parent) -> juce::TextButton*
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                if (button->getButtonText() == "Open" || button->getButtonText() == "Save")
                    return button;

            if (auto* found = findButton (*child))
                return found;
        }

        return nullptr;
    };

    if (auto* button = findButton (*dialog))
        button->triggerClick();

    // triggerClick posts the click as a message, so the dialog reacts once messages are delivered.
    ASSERT_TRUE (testkit::deliverPostedMessages());
}

PeerMouse::PeerMouse (juce::Component& window)
    : peer (*window.getPeer())
    , time (juce::Time::currentTimeMillis())
{
}

void PeerMouse::send (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    last = position;
    // Code that reads the global modifiers instead of the event's must see the same keys.
    juce::ModifierKeys::currentModifiers = modifiers;
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

void PeerMouse::press (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    time += 1000;
    send (position, {}); // arrive first, as a real pointer does
    held = modifiers.withFlags (juce::ModifierKeys::leftButtonModifier);
    send (position, held);
}

void PeerMouse::dragTo (juce::Point<float> position)
{
    time += 10;
    send (position, held);
}

void PeerMouse::release()
{
    time += 10;
    held = {};
    send (last, held);
}

void PeerMouse::click (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    press (position, modifiers);
    release();
}

void setParameter (KelmarundTemplateAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    // The setter expects a value from 0 to 1, so the plain one is converted first.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace paneltest
