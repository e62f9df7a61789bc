/*
 * Draws a dialog's text fields as rounded shapes and leaves its window frame blank. Background and
 * outline share one corner size, so the focus ring follows the edge of the fill. The empty
 * overrides at the end are needed: without them the inherited border and title bar drawing would
 * run.
 */
#include "ui/QelDialogLookAndFeel.h"

namespace
{
constexpr float fieldCornerSize = 12.0f;
}

void QelDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                     juce::TextEditor& textEditor)
{
    g.setColour (textEditor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, fieldCornerSize);
}

void QelDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                  juce::TextEditor& textEditor)
{
    // The argument true also counts focus held by a child component of the editor.
    if (! textEditor.hasKeyboardFocus (true))
        return;

    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, fieldCornerSize, 2.0f);
}

void QelDialogLookAndFeel::drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                                      juce::ResizableWindow&)
{
}

void QelDialogLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int,
                                                       const juce::Image*, bool)
{
}
