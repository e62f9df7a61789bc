#pragma once

#include "ui/AnimationTimer.h"
#include "ui/DeferredInlineEditors.h"
#include "ui/DragAnchor.h"
#include "ui/InlineEditLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

/** The slider of every knob and fader in the window. Besides JUCE's slider behaviour it
    shows its value as text while the user works with it: drawn over itself (the value
    overlay) or by crossfading a companion label (the knob's name) to the value and back.
    The value is held after the gesture and then fades; Shift gives a fine drag; a
    double-click opens a field to type a value.

    Properties read: "knob_type" ("blueBig" selects the Jost value font), "integerDisplay"
    (whole-number value text) and "holdOverrideMs" (read from the companion label, or
    from the slider when it has none). Times come from the window clock (`UiClock`).
    Message thread only. */
class InteractiveSlider : public juce::Slider,
                          public AnimationTimer
{
public:
    using InlineEditLabel = ::InlineEditLabel;

    InteractiveSlider();
    ~InteractiveSlider() override;

    /** When set, the value text is its result. */
    std::function<juce::String (double)> valueToText;

    bool showValueOverlay = true;

    /** Presses, drags and double-clicks are ignored while set. */
    bool inputLocked = false;

    /** The next mouse-up disables the slider: an owner that must disable it while the
        user may be dragging it sets this and `inputLocked` instead. */
    bool disableOnMouseUp = false;

    /** Drag distance in pixels for the whole range, without and with Shift. */
    int dragPixels = 500;
    int fineDragPixels = 4000;

    float valueFontHeight = 18.0f;
    bool boldValueText = false;

    /** Keeps the companion label; its current text becomes the resting text unless one
        was stored before. */
    void setValueLabel (juce::Label* label);
    juce::Label* getValueLabel() const noexcept { return valueLabel.getComponent(); }

    // The display operations.
    void showValueDisplay();   // crossfade the companion label to the value
    void showValueNow();       // the overlay at full opacity, no timer
    void restoreValueLabel();  // overlay gone, the label back to its resting text
    void endValueDisplay();    // crossfade stopped, the label opaque with its text as it is
    void holdValueDisplay();   // show the value for the hold time ("holdOverrideMs")
    void flashValueDisplay();  // show the value for a second

    /** Closes an open inline edit field without applying it. */
    void hideInlineEditor();

    /** The open inline edit field, or null. */
    InlineEditLabel* getInlineEditor() const noexcept { return inlineEditor.get(); }
    bool isInlineEditActive() const noexcept { return inlineEditActive; }

    /** True from a press that started a drag until its release. */
    bool isBeingDragged() const noexcept { return dragging; }
    size_t getNumPendingInlineEditors() const noexcept { return deferredEditors.getNumPending(); }

    /** Opacity of the value text (overlay and crossfade). */
    float getDisplayAlpha() const noexcept { return displayAlpha; }

    /** Crossfade phase: 0 idle, 1 name fading out, 2 value fading in, 3 hold,
        4 value fading out, 5 name fading in. */
    int getLabelPhase() const noexcept { return labelPhase; }

    /** The font of the value text. */
    juce::Font valueFont() const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void valueChanged() override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    void paint (juce::Graphics& g) override;

private:
    enum Phase { idle, nameFadingOut, valueFadingIn, holding, valueFadingOut, nameFadingIn };

    void timerCallback() override;
    void tickValueOverlay();
    void tickCompanionLabel();
    void enterPhase (int phase);
    float phaseProgress() const;

    void applyDragSensitivity (bool fine);
    bool dragUsesSensitivity() const;
    juce::MouseEvent withAnchoredPosition (const juce::MouseEvent& e);

    void openInlineEditor();
    void commitInlineEdit (juce::Component::SafePointer<InlineEditLabel> label);
    void closeInlineEditorNow();

    bool hasRestingText() const { return restingText.isNotEmpty(); }
    bool labelIsBeingEdited() const;
    int holdOverrideFrom (const juce::Component& c) const;

    bool fadeStarted = false;
    juce::uint32 fadeStart = 0;
    float displayAlpha = 0.0f;
    bool dragging = false;
    bool inlineEditActive = false;

    std::unique_ptr<InlineEditLabel> inlineEditor;
    QelUI::DeferredInlineEditors deferredEditors;

    juce::Component::SafePointer<juce::Label> valueLabel;
    juce::String restingText;

    int labelPhase = idle;
    juce::uint32 phaseStart = 0;
    bool holdRunning = false;
    std::array<int, 5> phaseDurationsMs { 100, 50, 2500, 100, 50 };
    int overlayHoldMs = -1;

    DragAnchor dragAnchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveSlider)
};
