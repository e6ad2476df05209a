/*
 * Sends mouse events through the window's peer and checks that a press on a setting's picture
 * reaches the knob around it, and that dragging down lowers that knob's parameter.
 */
#include "PanelTestSupport.h"

#include "core/ParameterIds.h"

#include <gtest/gtest.h>

using namespace kelmarund;
using paneltest::panelOf;

TEST (PanelMouse, ADragStartingOverASettingPictureMovesTheKnobAroundIt)
{
    paneltest::ScopedTemporaryHome home;
    home.writeStoredScale ("1.4"); // through the transform, not just in logical pixels

    KelmarundTemplateAudioProcessor processor;
    KelmarundTemplateAudioProcessorEditor editor (processor);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& panel = panelOf (editor);
    paneltest::PeerMouse mouse (editor);

    struct Case
    {
        juce::Component& picture;
        juce::Component& knob;
        juce::String parameterID;
    };

    for (auto& [picture, knob, parameterID] : {Case{panel.bufferDisplay, panel.bufferKnob, kParameter_Buffer},
             Case{panel.filterDisplay, panel.lowPassKnob, kParameter_LowPass},
             Case{panel.waveformDisplay, panel.qualityKnob, kParameter_Quality}})
    {
        SCOPED_TRACE (parameterID);
        // getBounds is relative to the picture's parent, so this centre is a panel position only
        // while the picture is a direct child of the panel.
        const auto centre = picture.getBounds().getCentre();
        // getComponentAt gives the deepest component that accepts the point, so getting the knob
        // shows that the picture lets the hit through.
        EXPECT_EQ (panel.getComponentAt (centre), &knob);

        auto* parameter = processor.getValueTreeState().getParameter (parameterID);
        const auto before = parameter->getValue();
        // Taken from panel to editor coordinates, scale included, because the peer mouse expects
        // the window's own pixels.
        auto position = editor.getLocalPoint (&panel, centre.toFloat());

        // Downwards: every default here is above the lowest choice.
        mouse.press (position);

        // Forty moves of 2 pixels, 80 in all, each continuing from the last position.
        for (int i = 0; i < 40; ++i)
            mouse.dragTo (position += {0.0f, 2.0f});

        mouse.release();
        EXPECT_LT (parameter->getValue(), before);
    }
}
