#include "editor/TOLVAudioProcessorEditor.h"

#include "parameters/ParameterIds.h"
#include "processor/TOLVAudioProcessor.h"
#include "ui/UiClock.h"

namespace
{
constexpr float clickFlashLevel = 0.4f;
constexpr int flashRiseMs = 60;
constexpr int flashFallMs = 260;
constexpr float plainButtonCornerRadius = 12.0f;
constexpr int highlightReleaseDelayMs = 1;
constexpr int panelFadeMs = 250;

} // namespace

//============================================================================== flashes
void TOLVAudioProcessorEditor::flashButton (juce::Component& button, float level)
{
    showFlash (buttonFlashOverlay, button, level, 1);
}

void TOLVAudioProcessorEditor::flashStateButton (int slot)
{
    if (slot > 1)
        slot = 1 - processor.getActiveSlot();
    showFlash (slotFlashOverlay, slot <= 0 ? slotAButton : slotBButton, clickFlashLevel, 2);
}

void TOLVAudioProcessorEditor::showFlash (EphemeralOverlay& overlay, juce::Component& button, float level, int repetitions)
{
    overlay.setTint (juce::Colours::white);
    if (const auto* bar = dynamic_cast<BarButton*> (&button))
    {
        const auto& radii = bar->getCornerRadii();
        overlay.setCornerRadii (radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft);
    }
    else
    {
        overlay.setCornerRadius (plainButtonCornerRadius);
    }

    // Over the button in its own parent, so that it lies above the button wherever it is.
    auto* parent = button.getParentComponent() != nullptr ? button.getParentComponent() : this;
    if (overlay.getParentComponent() != parent)
    {
        if (auto* previousParent = overlay.getParentComponent())
            previousParent->removeChildComponent (&overlay);
        parent->addAndMakeVisible (overlay);
    }

    overlay.setBounds (button.getBounds());
    overlay.toFront (false);
    overlay.flash (juce::jlimit (0.0f, 1.0f, level), flashRiseMs, flashFallMs, repetitions);
}

//============================================================================== bar buttons
void TOLVAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (isClosing || button == nullptr || isAttachmentEcho (*button))
        return;

    // The preset display answers on the press and opens a menu: it does not flash.
    if (auto* bar = dynamic_cast<BarButton*> (button); bar != nullptr && ! (bool) bar->getProperties()["isPresetDisplay"])
        flashButton (*bar, clickFlashLevel);

    if (button == &infoButton)
        applyInfoButtonState();
    else if (button == &safeButton)
        stepSafeMode();
    else if (button == &trafoButton)
        flipSwitchParameter (ParameterIds::trafoOn);
    else if (button == &v3Button)
        toggleV3();
    else if (button == &slotAButton)
        selectSlot (0);
    else if (button == &slotBButton)
        selectSlot (1);
    else if (button == &previousButton)
        stepPreset (-1);
    else if (button == &nextButton)
        stepPreset (1);
    else if (button == &presetDisplay)
    {
        if (! presetLoadBusy)
            togglePresetMenu();
    }
    else if (button == &shortcutsButton)
    {
        processor.uiShortcutsEnabled.store (! processor.uiShortcutsEnabled.load());
        updateShortcutsButton();
    }
    // "BYP", DUAL MONO, AUTO GAIN, MANUAL and WEBSITE: their attachments and callbacks act.
}

bool TOLVAudioProcessorEditor::isAttachmentEcho (const juce::Button& button) const
{
    // These toggles' attachments set them for a host's change and notify their listeners
    // as a click would; that is no click.
    for (const auto* attached : { &bypassButton, &channelModeButton, &autoGainButton })
        if (&button == attached)
            return ! attached->isRunningUserClick();
    return false;
}

void TOLVAudioProcessorEditor::applyInfoButtonState()
{
    const auto on = infoButton.getToggleState();
    infoButton.setButtonText (on ? "-" : "+");

    auto& desktopAnimator = juce::Desktop::getInstance().getAnimator();
    if (on)
    {
        bypassOverlay.toFront (false);
        // The animator fades in only a panel that is hidden or not yet opaque: it starts the
        // fade from nothing and shows the panel, which then comes to the front with focus.
        desktopAnimator.fadeIn (&infoPanel, panelFadeMs);
        infoPanel.setVisible (true);
        bringToFrontWithFocus (infoPanel);
    }
    else
    {
        // A picture of the panel fades out in its place.
        if (infoPanel.isShowing())
            desktopAnimator.fadeOut (&infoPanel, panelFadeMs);
        infoPanel.setVisible (false);
        bypassOverlay.toFront (false);
    }

    processor.uiInfoPanelVisible.store (on);
    restackOverlays();
}

void TOLVAudioProcessorEditor::stepSafeMode()
{
    auto* safeMode = parameter (ParameterIds::safeMode);
    if (safeMode == nullptr)
        return;

    int next = 0;
    float value = 0.0f;
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (safeMode))
    {
        next = nextChoiceIndex (*choice);
        value = choiceValue (*choice, next);
    }
    else
    {
        next = ((int) rawValue (ParameterIds::safeMode, 0.0f) + 1) % 3;
        value = (float) next * 0.5f;
    }
    setAsGesture (*safeMode, value);

    showSafeMode (next);
}

void TOLVAudioProcessorEditor::toggleV3()
{
    processor.setV3Enabled (! processor.isV3Enabled());
    updateV3Button();
}

void TOLVAudioProcessorEditor::selectSlot (int slot)
{
    startSlotQuietPeriod();
    if (slot == 0)
        processor.switchToSlotA();
    else
        processor.switchToSlotB();

    slotAButton.setSelected (slot == 0);
    slotBButton.setSelected (slot != 0);
    refreshSlotFromProcessor (slot);
    ensureSlotBaseline (slot);
    updateReleaseModeButton();
}

bool TOLVAudioProcessorEditor::areShortcutsEnabled() const noexcept
{
    return processor.uiShortcutsEnabled.load();
}

void TOLVAudioProcessorEditor::updateShortcutsButton()
{
    shortcutsButton.setToggleState (processor.uiShortcutsEnabled.load(), juce::dontSendNotification);
    shortcutsButton.repaint();
}

//============================================================================== style buttons
// Clicking has toggled AUTO, PEAK and SOFT, and their attachments have set the parameter.
// An attachment that follows a host's change notifies the same callbacks: that is no
// click, and the window's reactions to the parameter show it.
void TOLVAudioProcessorEditor::onReleaseModeClicked()
{
    if (isClosing || ! releaseModeButton.isRunningUserClick())
        return;

    flashButton (releaseModeButton, clickFlashLevel);
    const auto on = releaseModeButton.getToggleState();
    releaseModeButton.setButtonText (on ? "auto" : "man");

    // The parameter's echo within the hold only updates the button, so it does not cut the
    // animation that starts here short.
    heldReleaseMode = on;
    releaseHoldEnd = UiClock::now() + releaseHoldMs;
    setReleaseKnobAutoDisplay (on, true);
    releaseModeButton.repaint();
}

void TOLVAudioProcessorEditor::onDetectorClicked()
{
    if (isClosing || ! detectorButton.isRunningUserClick())
        return;
    flashButton (detectorButton, clickFlashLevel);
    updateDetectorButton();
}

void TOLVAudioProcessorEditor::onKneeClicked()
{
    if (isClosing || ! kneeButton.isRunningUserClick())
        return;
    flashButton (kneeButton, clickFlashLevel);
    updateKneeButton();
}

void TOLVAudioProcessorEditor::onCompressorTypeClicked()
{
    if (isClosing)
        return;

    flashButton (typeButton, clickFlashLevel);
    auto* mode = dynamic_cast<juce::AudioParameterChoice*> (parameter (ParameterIds::mode));
    if (mode == nullptr || mode->choices.size() < 1)
        return;

    setAsGesture (*mode, choiceValue (*mode, nextChoiceIndex (*mode)));
    updateCompressorTypeButton();
}

//============================================================================== parameter gestures
void TOLVAudioProcessorEditor::setAsGesture (juce::RangedAudioParameter& target, float normalisedValue)
{
    target.beginChangeGesture();
    target.setValueNotifyingHost (normalisedValue);
    target.endChangeGesture();
}

int TOLVAudioProcessorEditor::nextChoiceIndex (const juce::AudioParameterChoice& choice)
{
    const auto count = choice.choices.size();
    return count > 0 ? (choice.getIndex() + 1) % count : 0;
}

float TOLVAudioProcessorEditor::choiceValue (const juce::AudioParameterChoice& choice, int index)
{
    const auto count = choice.choices.size();
    return count > 1 ? (float) index / (float) (count - 1) : 0.0f;
}

void TOLVAudioProcessorEditor::flipSwitchParameter (const juce::String& id)
{
    if (auto* target = parameter (id))
        setAsGesture (*target, target->getValue() > 0.5f ? 0.0f : 1.0f);
}

//============================================================================== preset menu and its bar
void TOLVAudioProcessorEditor::togglePresetMenu()
{
    if (isClosing)
        return;

    if (presetMenuCallout != nullptr)
    {
        closePresetMenu();
        blockPresetMenuReopen();
        return;
    }

    if (! isPresetMenuReopenBlocked())
        showPresetMenu();
}

void TOLVAudioProcessorEditor::blockPresetMenuReopen() { presetMenuReopenTime = UiClock::now() + presetMenuReopenBlockMs; }

bool TOLVAudioProcessorEditor::isPresetMenuReopenBlocked() const
{
    return isBefore (UiClock::now(), presetMenuReopenTime, presetMenuReopenBlockMs);
}

void TOLVAudioProcessorEditor::componentVisibilityChanged (juce::Component& component)
{
    if (isClosing || dynamic_cast<juce::CallOutBox*> (&component) == nullptr)
        return;

    // A moment later: the callout hides before it is taken down.
    juce::Component::SafePointer<TOLVAudioProcessorEditor> safeThis (this);
    juce::Timer::callAfterDelay (highlightReleaseDelayMs,
                                 [safeThis]
                                 {
                                     if (safeThis != nullptr && ! safeThis->isClosing)
                                         safeThis->releasePresetBarHighlight();
                                 });
}

void TOLVAudioProcessorEditor::componentBeingDeleted (juce::Component& component)
{
    if (isClosing)
        return;

    if (&component == presetMenuCallout.getComponent())
        presetMenuCallout = nullptr;
    if (&component == stateMenuCallout.getComponent())
        stateMenuCallout = nullptr;
    releasePresetBarHighlight();
}

void TOLVAudioProcessorEditor::releasePresetBarHighlight()
{
    if (auto* menu = presetMenuCallout.getComponent(); menu != nullptr && menu->isShowing())
        return;

    for (auto* button : { &previousButton, &presetDisplay, &nextButton })
    {
        if (! button->hoverLocked)
            continue;
        button->hoverLocked = false;
        button->setHoverTarget (button->isMouseOver() ? 1.0f : 0.0f);
    }
}
