#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The text field that a knob opens over itself to type a value: a label whose editor
    draws only its text (no background, outline or selection highlight), in the label's
    text colour and font, centred, vertically where the knob's value text sits. */
class InlineEditLabel : public juce::Label
{
public:
    InlineEditLabel (juce::Colour textColour, const juce::Font& valueFont);

    juce::Colour getEditorTextColour() const noexcept { return editorTextColour; }
    const juce::Font& getEditorFont() const noexcept { return editorFont; }

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    juce::Colour editorTextColour;
    juce::Font editorFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineEditLabel)
};
