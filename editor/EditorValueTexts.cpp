// The value texts of the knobs and faders, and typing a value into a fader's label.

#include "editor/TOLVAudioProcessorEditor.h"

#include "editor/ControlValueTexts.h"

#include <cmath>
#include <optional>

namespace
{
// How long the value stays shown after typing, handed on through the label's "holdOverrideMs"
// property.
constexpr int typedValueHoldMs = 2500;
constexpr float inlineEditorFontHeight = 16.0f;

using ProportionParser = std::optional<double> (*) (const juce::String&);

/** The fader's value text, from where the value lies along it. */
std::function<juce::String (double)> textAlongFader (InteractiveSlider& fader,
                                                     juce::String (*text) (double proportion))
{
    // The text follows the position and not the value, so a skewed range reads evenly along the
    // fader. The fader is captured by reference: the function must not outlive it, which holds as
    // setupValueTexts stores it in that same fader.
    return [&fader, text] (double value) { return text (fader.valueToProportionOfLength (value)); };
}

/** A typed value goes to the fader (and through its attachment to the parameter); a
    text that reads as nothing leaves it. The value shows for the hold time either way. */
void commitTypedValue (InteractiveSlider& fader, const juce::Label& label, ProportionParser parse)
{
    const auto current = fader.getValue();
    const auto proportion = parse (label.getText().trim());
    // The parser gives a place along the fader from 0 to 1, the inverse of textAlongFader. Text it
    // can't read gives no proportion, and the current value stands in.
    const auto typed = proportion.has_value() ? fader.proportionOfLengthToValue (*proportion) : current;
    // An unchanged value is not sent, so leaving the field as it was makes no parameter change.
    if (typed != current)
        fader.setValue (typed, juce::sendNotificationSync);

    fader.holdValueDisplay();
}
} // namespace

void TOLVAudioProcessorEditor::setupValueTexts()
{
    for (auto* knob : { &inputKnob, &thresholdKnob, &outputKnob })
        knob->valueToText = ControlValueTexts::decibelText;
    // These functions take the value itself; the two faders below go through their proportion
    // first.
    releaseKnob.valueToText = ControlValueTexts::releaseText;
    detailSlider.valueToText = textAlongFader (detailSlider, ControlValueTexts::detailText);
    driveSlider.valueToText = textAlongFader (driveSlider, ControlValueTexts::driveText);
    outputHpfKnob.valueToText = ControlValueTexts::outputHpfText;
    mixKnob.valueToText = ControlValueTexts::mixText;
    outputLpfKnob.valueToText = ControlValueTexts::outputLpfText;

    // Opening the label's editor styles it, and closing it commits. The callbacks hold this
    // editor, whose own members the labels are.
    detailLabel.onEditorShow = [this] { beginDetailValueEdit(); };
    detailLabel.onEditorHide = [this] { commitDetailValueEdit(); };
    driveLabel.onEditorShow = [this] { beginDriveValueEdit(); };
    driveLabel.onEditorHide = [this] { commitDriveValueEdit(); };
}

void TOLVAudioProcessorEditor::beginDetailValueEdit()
{
    if (isClosing)
        return;
    // The running value display ends first, so that it doesn't write over the text while the user
    // types.
    detailSlider.endValueDisplay();
    styleInlineValueEditor (detailLabel);
}

void TOLVAudioProcessorEditor::beginDriveValueEdit()
{
    if (isClosing)
        return;
    driveSlider.endValueDisplay();
    styleInlineValueEditor (driveLabel);
}

void TOLVAudioProcessorEditor::commitDetailValueEdit()
{
    if (! isClosing)
        commitTypedValue (detailSlider, detailLabel, ControlValueTexts::parseDetailProportion);
}

void TOLVAudioProcessorEditor::commitDriveValueEdit()
{
    if (! isClosing)
        commitTypedValue (driveSlider, driveLabel, ControlValueTexts::parseDriveProportion);
}

// Works on the editor the label has open right now, so it has to be called once that exists, as
// from onEditorShow.
void TOLVAudioProcessorEditor::styleInlineValueEditor (juce::Label& label)
{
    label.getProperties().set ("holdOverrideMs", typedValueHoldMs);

    auto* field = label.getCurrentTextEditor();
    if (field == nullptr)
        return;

    // Only the typed text shows, where the value text stood.
    const auto textColour = label.findColour (juce::Label::textColourId);
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId, juce::TextEditor::highlightColourId })
        field->setColour (id, juce::Colours::transparentBlack);
    field->setColour (juce::TextEditor::textColourId, textColour);
    // The highlight is transparent, so selected text keeps the normal colour too.
    field->setColour (juce::TextEditor::highlightedTextColourId, textColour);
    field->setColour (juce::CaretComponent::caretColourId, textColour);

    const auto font = makeMontserratFont (inlineEditorFontHeight);
    field->setJustification (juce::Justification::centred);
    field->setFont (font);
    // setFont only reaches text entered from now on; this restyles what the field already holds.
    field->applyFontToAllText (font);
    field->setCaretVisible (true);
    field->setTextToShowWhenEmpty ({}, juce::Colours::transparentBlack);

    // Centres the line by hand: a label 30 high with a font 16 high gives (30 - 16) / 2 = 7. A
    // label lower than the font would give a negative indent and gets 0.
    const auto topIndent = (int) std::round (((float) label.getHeight() - font.getHeight()) / 2.0f);
    field->setIndents (0, topIndent >= 1 ? topIndent : 0);

    // JUCE expects a component to be on screen before it asks for the keyboard.
    if (field->isShowing())
        field->grabKeyboardFocus();
}
