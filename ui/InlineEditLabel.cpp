#include "ui/InlineEditLabel.h"

InlineEditLabel::InlineEditLabel (juce::Colour textColour, const juce::Font& font)
    : juce::Label ({}, {}), editorTextColour (textColour), editorFont (font)
{
    setFont (font);
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::textColourId, textColour);
    setJustificationType (juce::Justification::centred);
}

juce::TextEditor* InlineEditLabel::createEditorComponent()
{
    auto* editor = new juce::TextEditor (getName());
    const auto invisible = juce::Colours::transparentBlack;

    editor->setColour (juce::TextEditor::backgroundColourId, invisible);
    editor->setColour (juce::TextEditor::outlineColourId, invisible);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, invisible);
    editor->setColour (juce::TextEditor::highlightColourId, invisible);
    editor->setColour (juce::TextEditor::textColourId, editorTextColour);
    editor->setColour (juce::TextEditor::highlightedTextColourId, editorTextColour);
    editor->setColour (juce::CaretComponent::caretColourId, editorTextColour);

    editor->setJustification (juce::Justification::centred);
    editor->setFont (editorFont);
    editor->applyFontToAllText (editorFont);
    editor->setBorder (juce::BorderSize<int> (0));
    editor->setCaretVisible (true);

    // Puts the typed line where the value text was drawn.
    const auto topIndent = juce::roundToInt (((float) getHeight() - editorFont.getHeight()) / 2.0f);
    editor->setIndents (editor->getLeftIndent(), topIndent);
    return editor;
}
