/*
 * Carries parameter changes over to the editor's controls. The parameter listener may run on the
 * audio thread, so it stores values and flags in atomics and raises the poller; handleAsyncUpdate
 * later takes each flag on the message thread and refreshes the control it stands for. Both sides
 * also compare the active slot's dirty state with a shared mirror, except during the quiet period
 * that startSlotQuietPeriod opens. The update functions further down read the parameters afresh,
 * so they can be called at other times too, as after a preset load. Several of them end by
 * restacking the overlays, because they change what lies on top.
 */
#include "editor/TOLVAudioProcessorEditor.h"

#include "parameters/ParameterIds.h"
#include "processor/TOLVAudioProcessor.h"
#include "ui/UiClock.h"

namespace
{
// Used both for a live bypass change and in refreshBypassOverlay, so the veil ends at the same
// darkness whichever path brings it in.
constexpr float veilLevel = 0.8f;
// The level of the overlay on the release knob while auto release is on, the same whether it fades
// in or is set at once.
constexpr float releaseAutoLevel = 0.4f;

// The index of a choice parameter, or the fallback for another kind of parameter. A null pointer
// gives the fallback as well, since dynamic_cast passes null through.
int choiceIndexOf (juce::RangedAudioParameter* parameter, int fallback)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        return choice->getIndex();
    return fallback;
}
} // namespace

//============================================================================== any thread
void TOLVAudioProcessorEditor::parameterChanged (const juce::String& id, float newValue)
{
    // Atomics only: this runs on whichever thread set the value, the audio thread included.
    auto& changed = changeFlags;
    // Stays true only for an id that has a flag of its own; the last else clears it for the rest,
    // such as a plain knob value.
    bool flagged = true;
    const auto isBypass = id == ParameterIds::bypassOn;

    if (isBypass)
    {
        // The value goes in before its flag. The flag's store is sequentially consistent, so a
        // message thread that sees it set also sees this value, although the value itself is
        // stored relaxed.
        bypassValue.store (newValue, std::memory_order_relaxed);
        changed.bypassChanged.store (true);
    }
    else if (id == ParameterIds::safeMode)
        changed.safeModeChanged.store (true);
    else if (id == ParameterIds::dualMono)
        changed.dualMonoChanged.store (true);
    else if (id == ParameterIds::trafoOn)
    {
        trafoValue.store (newValue, std::memory_order_relaxed);
        changed.trafoChanged.store (true);
    }
    else if (id == ParameterIds::detectorPeak)
        changed.detectorChanged.store (true);
    else if (id == ParameterIds::kneeHard)
        changed.kneeChanged.store (true);
    else if (id == ParameterIds::mode)
        changed.modeChanged.store (true);
    else if (id == ParameterIds::autoRelease)
        changed.releaseModeChanged.store (true);
    else if (id == ParameterIds::scHpf)
        changed.scHpfChanged.store (true); // the sidechain control keeps no timer of its own while idle
    else
        flagged = false;

    const auto now = juce::Time::getMillisecondCounter();
    // Outside the quiet period a change other than the bypass can make the slot dirty or clean, so
    // the poller is raised even for an id without a flag: refreshSlotDirtyMirror has to look again
    // later. The bypass, and changes inside the quiet period, raise it only for a flag of their
    // own.
    if (! isBefore (now, quietPeriodEnd.load(), quietPeriodMs) && ! isBypass)
    {
        const auto slot = processor.getActiveSlot();
        const auto dirtyNow = (juce::uint8) (processor.isSlotDirty (slot) ? 1 : 0);
        // The exchange tells whether the state really turned. A knob sweep that leaves the slot
        // dirty throughout sets the flag once, at the first change, and not for every value.
        if (slotDirtyMirror[(size_t) slot].exchange (dirtyNow) != dirtyNow)
            changed.dirtyChanged.store (true);
        poller.raise();
    }
    else if (flagged)
    {
        poller.raise();
    }
}

//============================================================================== message thread
void TOLVAudioProcessorEditor::refreshSlotDirtyMirror()
{
    // The processor's own listener runs after this editor's (JUCE calls the last-added
    // listener first), so the flag read in parameterChanged may be the one from before the
    // change. By the poller's tick the processor has settled it: compare again here.
    if (isBefore (juce::Time::getMillisecondCounter(), quietPeriodEnd.load(), quietPeriodMs))
        return;

    // The same compare and swap as in parameterChanged. Whichever side sees the turn first sets
    // the flag, and the other then finds the mirror already up to date.
    const auto slot = processor.getActiveSlot();
    const auto dirtyNow = (juce::uint8) (processor.isSlotDirty (slot) ? 1 : 0);
    if (slotDirtyMirror[(size_t) slot].exchange (dirtyNow) != dirtyNow)
        changeFlags.dirtyChanged.store (true);
}

// Asks both meters to compare their source with what they show, so a meter at rest starts moving
// again once its level changes.
void TOLVAudioProcessorEditor::wakeRestingMeters()
{
    if (isClosing)
        return;
    gainReductionMeter.wakeIfSourceMoved();
    outputMeter.wakeIfSourceMoved();
}

void TOLVAudioProcessorEditor::handleAsyncUpdate()
{
    if (isClosing)
        return;

    auto& changed = changeFlags;
    // Comes before the flags are read: a dirty state that turns out different here sets
    // dirtyChanged, and the preset name is then updated in this same pass.
    refreshSlotDirtyMirror();

    // Each flag is cleared before the value behind it is read. A change that lands in between sets
    // the flag again and is handled on the next pass; clearing afterwards would lose it.
    if (changed.bypassChanged.exchange (false))
    {
        const auto bypassed = bypassValue.load (std::memory_order_relaxed) > 0.5f;
        restackOverlays();
        if (bypassed)
            bypassOverlay.fadeIn (veilLevel);
        else
            bypassOverlay.fadeOut();
    }

    if (changed.safeModeChanged.exchange (false))
        applySafeModeDisplay();

    if (changed.dualMonoChanged.exchange (false))
        updateChannelModeButton();

    if (changed.trafoChanged.exchange (false))
        trafoButton.setToggleState (trafoValue.load (std::memory_order_relaxed) > 0.5f, juce::dontSendNotification);

    if (changed.modeChanged.exchange (false))
    {
        updateCompressorTypeButton();
        fadeTypeBackgrounds (compressorTypeIndex());
    }

    if (changed.detectorChanged.exchange (false))
        updateDetectorButton();

    if (changed.kneeChanged.exchange (false))
        updateKneeButton();

    if (changed.releaseModeChanged.exchange (false))
    {
        const auto autoOn = rawValue (ParameterIds::autoRelease, 0.0f) > 0.5f;
        // During the hold after a switch to this same mode only the button is brought in line.
        // Going through updateReleaseModeButton would set the knob's overlay to its end level at
        // once, in place of a fade still running. A different mode, or a hold that has run out,
        // takes the full update.
        if (isBefore (UiClock::now(), releaseHoldEnd, releaseHoldMs) && autoOn == heldReleaseMode)
        {
            releaseModeButton.setToggleState (autoOn, juce::dontSendNotification);
            releaseModeButton.setButtonText (autoOn ? "auto" : "man");
            releaseModeButton.repaint();
        }
        else
        {
            updateReleaseModeButton();
        }
    }

    if (changed.dirtyChanged.exchange (false))
        updatePresetDisplay();

    if (changed.scHpfChanged.exchange (false))
        scHpfControl.valueChanged();

    // Runs whatever was flagged, because an update above may have brought its own overlay to the
    // front, as setReleaseKnobAutoDisplay does.
    restackOverlays();
}

void TOLVAudioProcessorEditor::timerCallback()
{
    if (isClosing)
        return;

    // A host may show its own window after ours was added to it, which tells us nothing.
    grabFocusOnceShowing();

    if (! v3Panel.isVisible())
        return;

    // Reached only while the panel shows, so the text isn't fetched for a hidden label.
    v3ReadoutLabel.setText (processor.getAutoGainDebugText(), juce::dontSendNotification);
}

// Has to be called before a batch of values changes. Until the period ends, parameterChanged and
// refreshSlotDirtyMirror leave the mirror alone, so values arriving one by one don't mark the slot
// as edited. A second call moves the end further out.
void TOLVAudioProcessorEditor::startSlotQuietPeriod()
{
    quietPeriodEnd.store (juce::Time::getMillisecondCounter() + quietPeriodMs);
}

//============================================================================== parameter indices
int TOLVAudioProcessorEditor::compressorTypeIndex() const
{
    auto* mode = parameter (ParameterIds::mode);
    if (mode == nullptr)
        return 0;
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (mode))
        return juce::jlimit (0, 3, choice->getIndex());
    // A parameter that isn't a choice is read as 0 to 1 and spread over the four types: 0.67 * 3 =
    // 2.01 rounds to 2. The limit keeps a value outside that range on a valid index.
    return juce::jlimit (0, 3, juce::roundToInt (rawValue (ParameterIds::mode, 0.0f) * 3.0f));
}

// An index from 0 to 2, with 0 for a missing parameter.
int TOLVAudioProcessorEditor::safeModeIndex() const
{
    auto* safe = parameter (ParameterIds::safeMode);
    if (safe == nullptr)
        return 0;
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (safe))
        return juce::jlimit (0, 2, choice->getIndex());

    auto raw = rawValue (ParameterIds::safeMode, 0.0f);
    // A raw value up to 1, with a little room for rounding, counts as normalised and is doubled:
    // 0.5 becomes 1. A larger one is taken as the index itself, so 2.0 stays 2.
    if (raw >= 0.0f && raw <= 1.001f)
        raw *= 2.0f;
    return juce::jlimit (0, 2, juce::roundToInt (raw));
}

//============================================================================== update functions
void TOLVAudioProcessorEditor::applySafeModeDisplay()
{
    showSafeMode (safeModeIndex());
}

// Shows an index without reading the parameter. The "modeIndex" property is set next to the text,
// and the repaint makes sure a change of the property alone is drawn. An index other than 0 or 1
// reads as "AGGRO".
void TOLVAudioProcessorEditor::showSafeMode (int index)
{
    safeButton.getProperties().set ("modeIndex", index);
    safeButton.setButtonText (index == 0 ? "OFF" : index == 1 ? "SAFE" : "AGGRO");
    safeButton.repaint();
}

// Type 0 has no image, so it fades all of them out; types 1 to 3 use the entries 0 to 2.
void TOLVAudioProcessorEditor::fadeTypeBackgrounds (int typeIndex)
{
    // The fades out start first, so the incoming image is never the only one moving.
    for (int i = 0; i < (int) typeBackgrounds.size(); ++i)
        if (i + 1 != typeIndex)
            typeBackgrounds[(size_t) i].fadeTo (0.0f);
    if (typeIndex >= 1 && typeIndex <= 3)
    {
        // The image has to be there before its fade starts.
        ensureTypeImage (typeIndex);
        typeBackgrounds[(size_t) typeIndex - 1].fadeTo (1.0f);
    }
}

void TOLVAudioProcessorEditor::updateKneeButton()
{
    // A "kneeHard" above 0.5 selects the engine's soft knee: the button names the knee applied.
    kneeButton.setButtonText (rawValue (ParameterIds::kneeHard, 0.0f) > 0.5f ? "soft" : "hard");
}

void TOLVAudioProcessorEditor::updateDetectorButton()
{
    detectorButton.setButtonText (rawValue (ParameterIds::detectorPeak, 1.0f) > 0.5f ? "peak" : "rms");
}

// A missing parameter, or one that isn't a choice, leaves the button's text as it was. An index
// outside the four names shows "ERR".
void TOLVAudioProcessorEditor::updateCompressorTypeButton()
{
    auto* mode = parameter (ParameterIds::mode);
    if (dynamic_cast<juce::AudioParameterChoice*> (mode) == nullptr)
        return;

    static const char* const names[] = { "three", "two", "one", "zero" };
    const auto index = choiceIndexOf (mode, -1);
    typeButton.setButtonText (index >= 0 && index < 4 ? names[index] : "ERR");
}

// Brings button and knob to the parameter's state without animation, which suits a load or a host
// change.
void TOLVAudioProcessorEditor::updateReleaseModeButton()
{
    const auto autoOn = rawValue (ParameterIds::autoRelease, 0.0f) > 0.5f;
    releaseModeButton.setToggleState (autoOn, juce::dontSendNotification);
    releaseModeButton.setButtonText (autoOn ? "auto" : "man");
    setReleaseKnobAutoDisplay (rawValue (ParameterIds::autoRelease, 0.0f) > 0.5f, false);
    releaseModeButton.repaint();
}

// Auto release takes the knob out of the user's hands and lays the overlay on it; manual gives it
// back. With animate the overlay fades, otherwise its level is set directly.
void TOLVAudioProcessorEditor::setReleaseKnobAutoDisplay (bool autoOn, bool animate)
{
    if (autoOn)
    {
        // A value still being typed must not stay open on a knob that is about to be disabled.
        releaseKnob.hideInlineEditor();
        if (releaseKnob.isBeingDragged())
        {
            // Disabling under the user's pointer would cut the drag short: lock it instead and
            // let the release disable it.
            releaseKnob.inputLocked = true;
            releaseKnob.disableOnMouseUp = true;
        }
        else
        {
            releaseKnob.setEnabled (false);
            releaseKnob.inputLocked = false;
            releaseKnob.disableOnMouseUp = false;
        }
        releaseKnob.repaint();

        if (animate)
        {
            releaseKnob.flashValueDisplay();
            releaseAutoOverlay.fadeIn (releaseAutoLevel);
        }
        else
        {
            releaseAutoOverlay.setLevelNow (releaseAutoLevel);
            releaseAutoOverlay.repaint();
        }
    }
    else
    {
        // Both marks are cleared along with enabling. If auto was switched on and off again within
        // one drag, a disableOnMouseUp left standing would disable the knob on release, in manual
        // mode.
        releaseKnob.inputLocked = false;
        releaseKnob.disableOnMouseUp = false;
        releaseKnob.setEnabled (true);
        releaseKnob.repaint();

        if (animate)
            releaseAutoOverlay.fadeOut();
        else
        {
            releaseAutoOverlay.setLevelNow (0.0f);
            releaseAutoOverlay.repaint();
        }
    }

    releaseKnob.repaint();
    releaseAutoOverlay.repaint();
    releaseAutoOverlay.toFront (false);
    // Bringing the release overlay forward also puts it above the bypass veil, so the order is set
    // again. That is left out while the veil isn't a child of this editor yet.
    if (bypassOverlay.getParentComponent() == this)
        restackOverlays();
}

// True only when the first input and the first output bus both have two channels; a missing bus or
// mono in with stereo out counts as not stereo.
bool TOLVAudioProcessorEditor::isStereoLayout() const
{
    const auto* input = processor.getBus (true, 0);
    const auto* output = processor.getBus (false, 0);
    return input != nullptr && output != nullptr && input->getNumberOfChannels() == 2
           && output->getNumberOfChannels() == 2;
}

// Outside a stereo layout the button is disabled, untoggled and reads "MONO", while the dual mono
// parameter keeps its value. Back in stereo, that value decides the text again.
void TOLVAudioProcessorEditor::updateChannelModeButton()
{
    const auto setTextIfChanged = [this] (const juce::String& text) {
        if (channelModeButton.getButtonText() != text)
            channelModeButton.setButtonText (text);
    };

    if (isStereoLayout())
    {
        if (! channelModeButton.isEnabled())
            channelModeButton.setEnabled (true);
        // The hover is set from where the pointer is now, as enabling or disabling under a resting
        // pointer needn't bring a mouse event.
        channelModeButton.setHoverTarget (channelModeButton.isMouseOver() ? 1.0f : 0.0f);
        const auto dual = rawValue (ParameterIds::dualMono, 0.0f) > 0.5f;
        channelModeButton.setToggleState (dual, juce::dontSendNotification);
        setTextIfChanged (dual ? "DUAL MONO" : "STEREO");
    }
    else
    {
        if (channelModeButton.isEnabled())
            channelModeButton.setEnabled (false);
        setTextIfChanged ("MONO");
        if (channelModeButton.getToggleState())
            channelModeButton.setToggleState (false, juce::dontSendNotification);
        channelModeButton.setHoverTarget (channelModeButton.isMouseOver() ? 1.0f : 0.0f);
    }
}

// The state comes from the processor, not from a parameter, so no flag in handleAsyncUpdate leads
// here.
void TOLVAudioProcessorEditor::updateV3Button()
{
    const auto on = processor.isV3Enabled();
    v3Button.setButtonText (on ? "v3 ON" : "v3 OFF");
    v3Button.setToggleState (on, juce::dontSendNotification);
    if (v3Button.selected != on)
        v3Button.setSelected (on);
}

void TOLVAudioProcessorEditor::updateV3PanelVisibility()
{
    v3Panel.setVisible (v3PanelShown);
    restackOverlays();
}

// Sets the bypass display from the last stored value. The veil stays away while a dialog is open,
// but the button still shows the true bypass state.
void TOLVAudioProcessorEditor::refreshBypassOverlay()
{
    const auto bypassed = bypassValue.load (std::memory_order_relaxed) > 0.5f;
    bypassOverlay.setTint (juce::Colours::black);
    bypassButton.setToggleState (bypassed, juce::dontSendNotification);
    if (openDialogCount.load() > 0 || ! bypassed)
        bypassOverlay.fadeOut();
    else
        bypassOverlay.fadeIn (veilLevel);
}
