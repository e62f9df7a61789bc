/*
 * Handles a slider's dragging, its value text and the typing of values. A press anchors the drag
 * at the current value, and later drag events reach juce::Slider with shifted positions, so
 * switching the fine mode does not make the value jump. The value appears either as text painted
 * over the slider or in a companion label. A double-click edits that label or opens an inline
 * editor, which ends in commitInlineEdit through its hide callback, or in closeInlineEditorNow
 * without a commit. `inputLocked` and the enabled state block new presses, drags and edits.
 */
#include "ui/InteractiveSlider.h"

#include "ui/DecimalText.h"
#include "ui/FontMakers.h"

#include <cmath>

namespace
{
const juce::Identifier knobTypeProperty { "knob_type" };
const juce::Identifier integerDisplayProperty { "integerDisplay" };

/** Rounds to the nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4),
    whatever the floating-point rounding mode. */
double roundHalfToEven (double value)
{
    const auto below = std::floor (value);
    // floor rounds down for negatives too, so the fraction is never negative: -2.3 gives -3 and
    // 0.7, which rounds to -2.
    const auto fraction = value - below;

    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;

    // Exactly halfway, the even neighbour wins: -2.5 has -3 below it, which is odd, so the result
    // is -2.
    return std::fmod (below, 2.0) == 0.0 ? below : below + 1.0;
}

juce::String withoutNegativeZero (const juce::String& text)
{
    // A small negative value such as -0.001 prints as "-0.00" with two decimals. Only that exact
    // text is replaced.
    return text == "-0.00" ? juce::String ("0.00") : text;
}

bool isHorizontalDrag (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::RotaryHorizontalDrag || style == juce::Slider::LinearHorizontal
           || style == juce::Slider::LinearBar;
}

bool isVerticalDrag (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::RotaryVerticalDrag || style == juce::Slider::LinearVertical
           || style == juce::Slider::LinearBarVertical;
}
} // namespace

InteractiveSlider::InteractiveSlider()
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

InteractiveSlider::~InteractiveSlider()
{
    // The timer stops and the editor closes while the members they use still exist.
    stopTimer();
    closeInlineEditorNow();
}

void InteractiveSlider::setValueLabel (juce::Label* label)
{
    valueLabel = label;
    // The label's present text is kept as the resting text only if there is none yet, so a later
    // label does not replace it.
    if (label != nullptr && ! hasRestingText())
        restingText = label->getText();
}

juce::Font InteractiveSlider::valueFont() const
{
    // Jost comes only in Black, already the boldest weight, so bold changes nothing there.
    if (getProperties()[knobTypeProperty].toString() == "blueBig")
        return makeJostFont (valueFontHeight);

    return boldValueText ? makeMontserratBoldFont (valueFontHeight) : makeMontserratFont (valueFontHeight);
}

//==============================================================================
double InteractiveSlider::getValueFromText (const juce::String& text)
{
    if (const auto value = parseTruncatedDecimalText (text.trim(), 2))
        return juce::jlimit (getMinimum(), getMaximum(), *value);

    // Text that yields no number stands for the current value, so committing it changes nothing.
    return getValue();
}

juce::String InteractiveSlider::getTextFromValue (double value)
{
    // A custom formatter takes precedence over the integer property, which takes precedence over
    // the two-decimal form.
    if (valueToText != nullptr)
        return valueToText (value);

    if ((bool) getProperties()[integerDisplayProperty])
        return juce::String ((juce::int64) roundHalfToEven (value));

    return withoutNegativeZero (juce::String (value, 2));
}

//==============================================================================
bool InteractiveSlider::dragUsesSensitivity() const
{
    const auto style = getSliderStyle();
    if (style == RotaryHorizontalDrag || style == RotaryVerticalDrag || style == RotaryHorizontalVerticalDrag)
        return true;

    // Linear sliders that jump to the mouse follow it and ignore the sensitivity.
    return (isHorizontalDrag (style) || isVerticalDrag (style)) && ! getSliderSnapsToMousePosition();
}

void InteractiveSlider::applyDragSensitivity (bool fine)
{
    // The sensitivity is the number of pixels for the full range, and the base class divides by
    // it, so it must be at least 1.
    const auto pixels = juce::jmax (1, fine ? fineDragPixels : dragPixels);
    if (pixels == getMouseDragSensitivity())
        return;

    setMouseDragSensitivity (pixels);

    // The base class measures from the mouse-down point, so a new sensitivity would reinterpret
    // the whole distance: 100 pixels are half the range at 200 but a tenth at 1000. Anchoring
    // again at the current value prevents that jump.
    if (dragging)
        dragAnchor.reanchor (valueToProportionOfLength (getValue()), pixels);
}

juce::MouseEvent InteractiveSlider::withAnchoredPosition (const juce::MouseEvent& e)
{
    if (! dragUsesSensitivity())
        return e;

    const auto style = getSliderStyle();
    const auto down = e.mouseDownPosition;
    auto position = e.position;

    if (isHorizontalDrag (style))
        position.x = down.x + (float) dragAnchor.shifted (e.position.x - down.x);
    else if (isVerticalDrag (style))
        position.y = down.y - (float) dragAnchor.shifted (down.y - e.position.y);
    else
    {
        // Only the style that drags both ways gets here. The base class adds rightward and upward
        // movement, so correcting x alone is enough: 10 right and 20 up make 30, and if that
        // should be 12, x moves by -18 and the sum is -8 + 20 = 12.
        const auto distance = (double) (e.position.x - down.x) + (double) (down.y - e.position.y);
        position.x += (float) (dragAnchor.shifted (distance) - distance);
    }

    return e.withNewPosition (position);
}

void InteractiveSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || inputLocked)
        return;

    // The flag and the anchor come before applyDragSensitivity, which anchors again only during a
    // drag; a press with shift held then starts out fine.
    dragging = true;
    dragAnchor.begin (valueToProportionOfLength (getValue()));
    applyDragSensitivity (e.mods.isShiftDown());
    juce::Slider::mouseDown (e);

    if (valueLabel != nullptr)
        showValueDisplay();
    else
        showValueNow();
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || inputLocked)
        return;

    applyDragSensitivity (e.mods.isShiftDown());
    // Without an accepted press the anchor was not started for this drag, so the event passes
    // unchanged.
    juce::Slider::mouseDrag (dragging ? withAnchoredPosition (e) : e);
}

void InteractiveSlider::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    // Pressing or releasing shift takes effect at once, even while the mouse is still.
    if (dragging)
        applyDragSensitivity (modifiers.isShiftDown());

    juce::Slider::modifierKeysChanged (modifiers);
}

void InteractiveSlider::mouseUp (const juce::MouseEvent& e)
{
    // The flag is cleared first, so callbacks from the base class's mouseUp find the drag over.
    // The base gets a release only for a press it was given.
    const auto wasDragging = std::exchange (dragging, false);
    if (wasDragging)
        juce::Slider::mouseUp (e);

    // A disable put off until the release is carried out after the base class has finished its
    // drag, and the value text gets no hold.
    if (disableOnMouseUp)
    {
        disableOnMouseUp = false;
        inputLocked = false;
        setEnabled (false);
        repaint();
        return;
    }

    // With a companion label the hold starts in the timer, now that the drag is over.
    if (isEnabled() && ! inputLocked && valueLabel == nullptr)
    {
        showValueNow();
        fadeStarted = false;
        startTimer (2500);
    }
}

void InteractiveSlider::valueChanged()
{
    repaint();

    // Text being typed is left alone, and so is the label while the value display is fully faded.
    // Sending no notification keeps this update from looking like an edit.
    if (valueLabel != nullptr && ! valueLabel->isBeingEdited() && displayAlpha > 0.0f)
        valueLabel->setText (getTextFromValue (getValue()), juce::dontSendNotification);
}

//==============================================================================
void InteractiveSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    if (! showValueOverlay || inlineEditor != nullptr || displayAlpha <= 0.0f)
        return;

    g.setColour (findColour (juce::Slider::textBoxTextColourId).withMultipliedAlpha (displayAlpha));
    g.setFont (valueFont());

    const auto textHeight = juce::roundToInt (valueFontHeight + 6.0f);
    // A custom formatter can also return "-0.00", so the sign is removed here as well.
    g.drawFittedText (withoutNegativeZero (getTextFromValue (getValue())),
                      0, (getHeight() - textHeight) / 2, getWidth(), textHeight, juce::Justification::centred, 1);
}

//==============================================================================
void InteractiveSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled() || inputLocked || inlineEditActive || inlineEditor != nullptr)
        return;

    if (valueLabel != nullptr)
    {
        // The label's owner reads what is typed into it.
        if (! valueLabel->isBeingEdited())
        {
            restoreValueLabel();
            valueLabel->showEditor();
        }
        return;
    }

    openInlineEditor();
}

void InteractiveSlider::openInlineEditor()
{
    // This clears the active flag and stops the timer, so it has to run before the flag is set for
    // the new edit.
    hideInlineEditor();
    inlineEditActive = true;
    restoreValueLabel();

    const auto font = valueFont();
    const auto height = juce::roundToInt (font.getHeight()) + 2;

    auto label = std::make_unique<InlineEditLabel> (findColour (juce::Slider::textBoxTextColourId), font);
    addAndMakeVisible (*label);
    label->setBounds (0, juce::jmax (0, (getHeight() - height) / 2), getWidth(), height);
    // The last argument makes a loss of focus discard the typed text.
    label->setEditable (true, true, true);
    // The callback may run after the slider or the label is gone, so it holds both through
    // pointers that become null on deletion.
    label->onEditorHide = [self = SafePointer<InteractiveSlider> (this),
                           edited = SafePointer<InlineEditLabel> (label.get())]
    {
        if (self != nullptr)
            self->commitInlineEdit (edited);
    };

    // Ownership and the hide callback are in place before the editor opens, so an edit that ends
    // at once still finds them.
    inlineEditor = std::move (label);
    overlayHoldMs = 2500;
    inlineEditor->showEditor();
}

void InteractiveSlider::commitInlineEdit (SafePointer<InlineEditLabel> label)
{
    if (label == nullptr)
        return;

    // setValue notifies listeners synchronously, and one of them may delete the slider or the
    // label; both are checked again before any member is used.
    const SafePointer<InteractiveSlider> self (this);
    const auto typed = getValueFromText (label->getText().trim());
    if (typed != getValue())
        setValue (typed, juce::sendNotificationSync);

    if (self == nullptr || label == nullptr)
        return;

    inlineEditActive = false;
    if (valueLabel == nullptr)
    {
        showValueNow();
        // The hold time set on opening is used once and then reset to -1, so 2500 ms applies when
        // none is set.
        startTimer (overlayHoldMs < 1 ? 2500 : overlayHoldMs);
        overlayHoldMs = -1;
    }
    else
        showValueDisplay();

    // The label is still inside its own editor-hidden callback: it goes a turn later.
    if (inlineEditor.get() == label.getComponent())
    {
        auto finished = std::move (inlineEditor);
        removeChildComponent (finished.get());
        finished->setVisible (false);
        deferredEditors.add (std::move (finished));
        deferredEditors.triggerAsyncUpdate();
    }
}

void InteractiveSlider::closeInlineEditorNow()
{
    if (inlineEditor == nullptr)
        return;

    // Taking the pointer first leaves inlineEditor null for anything called back during the close.
    auto closing = std::move (inlineEditor);
    closing->onEditorShow = nullptr;
    // With the callback still set, hiding the editor would run commitInlineEdit, which a forced
    // close must not do.
    closing->onEditorHide = nullptr;
    closing->hideEditor (true);
    removeChildComponent (closing.get());
}

void InteractiveSlider::hideInlineEditor()
{
    closeInlineEditorNow();

    // The value display is brought back only if an edit was active; in either case no hold or fade
    // stays pending afterwards.
    if (std::exchange (inlineEditActive, false))
    {
        if (valueLabel != nullptr)
            valueLabel->setAlpha (1.0f);
        else
            showValueNow();
    }

    stopTimer();
    fadeStarted = false;
    repaint();
}
