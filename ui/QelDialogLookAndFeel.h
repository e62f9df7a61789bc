#pragma once

#include "ui/QelGlobalLNF.h"

/** The look-and-feel of dialog contents: rounded text fields with a white outline only
    while focused, and window borders and title bars that draw nothing. */
class QelDialogLookAndFeel : public QelGlobalLNF
{
public:
    QelDialogLookAndFeel() = default;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawResizableWindowBorder (juce::Graphics&, int w, int h, const juce::BorderSize<int>& border,
                                    juce::ResizableWindow&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                     int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
};
