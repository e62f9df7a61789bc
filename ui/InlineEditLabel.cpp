/*
 * Keeps a text colour and font for the label and for the text editor it creates whenever editing
 * starts. The editor is stripped of its own decoration so that typing looks like the value text
 * itself.
 */
#include "ui/InlineEditLabel.h"

InlineEditLabel::InlineEditLabel (juce::Colour textColour, const juce::Font& valueFont)
    : juce::Label ({}, {}), editorTextColour (textColour), editorFont (valueFont)
{
    setFont (valueFont);
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::textColourId, textColour);
    setJustificationType (juce::Justification::centred);
}

juce::TextEditor* InlineEditLabel::createEditorComponent()
{
    // The label takes ownership of the returned editor.
    auto* textField = new juce::TextEditor (getName());
    const auto invisible = juce::Colours::transparentBlack;

    textField->setColour (juce::TextEditor::backgroundColourId, invisible);
    textField->setColour (juce::TextEditor::outlineColourId, invisible);
    textField->setColour (juce::TextEditor::focusedOutlineColourId, invisible);
    textField->setColour (juce::TextEditor::highlightColourId, invisible);
    textField->setColour (juce::TextEditor::textColourId, editorTextColour);
    // With the highlight invisible as well, selected text looks the same as the rest.
    textField->setColour (juce::TextEditor::highlightedTextColourId, editorTextColour);
    textField->setColour (juce::CaretComponent::caretColourId, editorTextColour);

    textField->setJustification (juce::Justification::centred);
    textField->setFont (editorFont);
    // setFont covers text inserted later; this call covers text already in the editor.
    textField->applyFontToAllText (editorFont);
    textField->setBorder (juce::BorderSize<int> (0));
    textField->setCaretVisible (true);

    // Puts the typed line where the value text was drawn.
    const auto topIndent = juce::roundToInt (((float) getHeight() - editorFont.getHeight()) / 2.0f);
    textField->setIndents (textField->getLeftIndent(), topIndent);
    return textField;
}
