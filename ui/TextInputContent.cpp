#include "ui/TextInputContent.h"

#include "ui/FontMakers.h"
#include "ui/Palette.h"

namespace QelDialog
{
TextInputContent::TextInputContent (const juce::String& title, const juce::String& message,
                                    const juce::String& initialText)
    : acceptButton ({}, makeMontserratFont (16.0f)),
      cancelButton ("CANCEL", makeMontserratFont (16.0f))
{
    addTexts (brandLabel, "Qelvar |", titleLabel, title, messageLabel, message);

    addAndMakeVisible (textField);
    setUpTextField (initialText);

    addAndMakeVisible (acceptButton);
    setUpDialogButton (acceptButton);
    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText ("CANCEL");
    setUpDialogButton (cancelButton);

    textField.onReturn = [this]
    {
        if (onSubmit)
            onSubmit();
    };

    setSize (640, 384);
}

void TextInputContent::setUpTextField (const juce::String& initialText)
{
    textField.setMultiLine (false, false);
    textField.setReturnKeyStartsNewLine (false);
    textField.setFont (makeMontserratFont (16.0f));

    textField.setColour (juce::TextEditor::backgroundColourId, Palette::controlGrey);
    textField.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    textField.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x42d368acu));
    textField.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    textField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffd368acu));
    textField.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha ((juce::uint8) 128));
    textField.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff383838u));
    textField.setJustification (juce::Justification::centred);

    if (initialText.isNotEmpty())
        textField.setText (initialText, false);
}
} // namespace QelDialog
