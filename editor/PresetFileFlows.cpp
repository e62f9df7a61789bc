/*
 * Loads, saves and deletes presets, with the dialogs these need. A load has two halves:
 * applyPresetUnderLock puts the values in place under the processor's state lock, and
 * finishPresetLoad tells the listeners and refreshes the window after the lock is let go. A
 * PresetLoad carries the outcome from one to the other. Saving ends by loading the new file, and
 * deleting by loading the default preset. Requests from the menu are posted as separate steps, and
 * the dialogs answer later, so each callback first checks that the editor still exists and isn't
 * closing.
 */
#include "editor/TOLVAudioProcessorEditor.h"

#include "editor/DialogLaunchers.h"
#include "editor/PresetListLookup.h"
#include "editor/PresetPaths.h"
#include "parameters/ParameterIds.h"
#include "processor/PresetNames.h"
#include "processor/TOLVAudioProcessor.h"

namespace
{
constexpr float flashLevel = 0.4f;
constexpr int flashRiseMs = 50;
constexpr int flashFallMs = 300;
const juce::String defaultPresetPath { "Factory/Default" };
} // namespace

//============================================================================== load
void TOLVAudioProcessorEditor::loadPreset (const juce::String& path)
{
    // The inner scope ends the lock before finishPresetLoad, whose listeners may be host code that
    // must not run under it.
    PresetLoad load;
    {
        const juce::ScopedLock lock (processor.getStateLock());
        load = applyPresetUnderLock (path);
    }
    finishPresetLoad (load);
}

// Must be called with the state lock held, and its result passed to finishPresetLoad once the lock
// is free, which is where presetLoadBusy is cleared.
TOLVAudioProcessorEditor::PresetLoad TOLVAudioProcessorEditor::applyPresetUnderLock (const juce::String& path)
{
    PresetLoad load;
    // A refused load comes back with started false, so finishPresetLoad leaves alone the busy mark
    // of a load already under way.
    if (isClosing || presetLibrary == nullptr || path.isEmpty() || presetLoadBusy)
        return load;

    load.started = true;
    presetLoadBusy = true;
    // Before the first value changes, so that the announcements to come don't mark the slot as
    // edited one by one.
    startSlotQuietPeriod();
    // Kept in the load, so that both halves work on the same slot.
    load.slot = processor.getActiveSlot();

    const auto file = presetFileToLoad (*presetLibrary, presetList, path);
    closePresetMenu();
    load.loaded = presetLibrary->readPresetFile (file, load.values);
    // The file couldn't be read: parameters, path and baseline stay as they were, and
    // finishPresetLoad shows the message.
    if (! load.loaded)
        return load;

    // The values are in place under the lock, with the slot's path and its baseline;
    // nobody hears of them before the lock is let go (finishPresetLoad). The bypass is
    // not among them: a preset never changes it.
    PresetLibrary::setPresetValuesQuietly (load.values);
    slotPresetPaths[(size_t) load.slot] = path;
    // The editor and the processor each keep a path per slot, so both are set.
    processor.setSlotPresetPath (load.slot, path);
    // After the values and not before, or the baseline would hold the old settings and the fresh
    // preset would count as edited.
    processor.captureSlotBase (load.slot);
    return load;
}

void TOLVAudioProcessorEditor::finishPresetLoad (const PresetLoad& load)
{
    if (! load.started)
        return;

    if (load.loaded)
    {
        PresetLibrary::announcePresetValues (load.values);
        // After the announcement, which is what moves the values the engine reads.
        processor.requestEngineSnap();
        syncControlsFromParameters();
        flashPresetDisplay();
        // Written directly, because parameterChanged leaves the mirror alone during the quiet
        // period. It has to precede updatePresetDisplay, which reads it for the star.
        slotDirtyMirror[(size_t) load.slot].store (processor.isSlotDirty (load.slot) ? 1 : 0);
        updatePresetDisplay();
        processor.updateHostDisplay();
    }
    else
    {
        showPresetMessage (loadFailedMessage());
    }
    // Cleared on success and on failure alike; left set, it would block each later load, step and
    // menu.
    presetLoadBusy = false;
}

// The bounds are taken anew each time, so the flash covers the display after a resize as well.
void TOLVAudioProcessorEditor::flashPresetDisplay()
{
    presetFlashOverlay.setBounds (presetDisplay.getBounds());
    presetFlashOverlay.toFront (false);
    presetFlashOverlay.flash (flashLevel, flashRiseMs, flashFallMs, 1);
}

//============================================================================== controls
void TOLVAudioProcessorEditor::syncControlsFromParameters()
{
    // Controls are set with dontSendNotification throughout, so showing a state doesn't write it
    // back to the parameters.
    const auto infoShown = processor.uiInfoPanelVisible.load();
    infoButton.setToggleState (infoShown, juce::dontSendNotification);
    infoPanel.setVisible (infoShown);
    // The veil comes forward first and the info panel after it, so the panel stays readable under
    // bypass.
    bypassOverlay.toFront (false);
    if (infoShown)
        bringToFrontWithFocus (infoPanel);

    applySafeModeDisplay();

    const auto trafoOn = rawValue (ParameterIds::trafoOn, 0.0f) > 0.5f;
    // The stored copy is set as well, so that a trafoChanged flag still waiting shows this same
    // state when it is handled.
    trafoValue.store (trafoOn ? 1.0f : 0.0f, std::memory_order_relaxed);
    trafoButton.setToggleState (trafoOn, juce::dontSendNotification);
    trafoButton.repaint();

    if (parameter (ParameterIds::autoGainOn) != nullptr)
        autoGainButton.setToggleState (rawValue (ParameterIds::autoGainOn, 0.0f) > 0.5f, juce::dontSendNotification);
    autoGainButton.repaint();

    updateChannelModeButton();
    updateReleaseModeButton();
    updateCompressorTypeButton();
    fadeTypeBackgrounds (parameter (ParameterIds::mode) != nullptr ? compressorTypeIndex() : 0);
    updateDetectorButton();
    updateKneeButton();
    restackOverlays();
}

//============================================================================== save
void TOLVAudioProcessorEditor::requestSavePreset()
{
    dismissStateMenu();
    if (isClosing)
        return;
    if (! presetListBuilt)
        rescanPresetList();
    // Posted, so that the menu callback this was called from has returned before the dialog opens.
    postPresetStep ([] (TOLVAudioProcessorEditor& editor) { editor.showSavePresetDialog(); });
}

// Offers the last part of the active path as the name: "User/Bass/Warm" gives "Warm". With no path
// or the default preset it offers the general first name instead.
void TOLVAudioProcessorEditor::showSavePresetDialog()
{
    const auto path = activePresetPath().trim();
    auto initialName = juce::String (PresetFlowTexts::firstName);
    if (path.isNotEmpty() && ! path.equalsIgnoreCase (defaultPresetPath))
        initialName = path.containsChar ('/') ? path.fromLastOccurrenceOf ("/", false, false).trim() : path;

    const juce::Component::SafePointer<TOLVAudioProcessorEditor> self (this);
    showPresetNameDialog (this, PresetFlowTexts::saveTitle, PresetFlowTexts::saveMessage, initialName,
                          [self] (int choice, const juce::String& text) {
                              if (auto* editor = self.getComponent(); editor != nullptr && ! editor->isClosing)
                                  editor->savePresetNameEntered (choice, text);
                          });
}

// Only choice 1 goes on to save. An invalid name ends the flow with a message, and the user has to
// start again.
void TOLVAudioProcessorEditor::savePresetNameEntered (int choice, const juce::String& text)
{
    if (choice != 1)
    {
        repaint();
        return;
    }

    juce::String cleanName, unusedMessage;
    if (! sanitisePresetName (text, cleanName, unusedMessage))
    {
        showPresetMessage (invalidNameMessage());
        repaint();
        return;
    }

    // A user preset of that name exists, so nothing is written yet: the flow goes on in
    // overwriteConfirmed, with a copy of the name because this call will have returned by then.
    if (presetLibrary != nullptr && presetLibrary->userPresetFile (cleanName).existsAsFile())
    {
        const juce::Component::SafePointer<TOLVAudioProcessorEditor> self (this);
        showConfirmDialog (this, PresetFlowTexts::overwriteTitle, overwriteQuestion (cleanName),
                           PresetFlowTexts::overwriteLabel, PresetFlowTexts::cancelLabel, [self, cleanName] (int answer) {
                               if (auto* editor = self.getComponent(); editor != nullptr && ! editor->isClosing)
                                   editor->overwriteConfirmed (answer, cleanName);
                           });
        return;
    }

    savePreset (cleanName);
    repaint();
}

void TOLVAudioProcessorEditor::overwriteConfirmed (int choice, const juce::String& cleanName)
{
    if (choice == 1)
        savePreset (cleanName);
    repaint();
}

void TOLVAudioProcessorEditor::savePreset (const juce::String& name)
{
    // Saved, listed and loaded as one under the state lock; the load is announced to the
    // host only once the lock is let go.
    PresetResult result { PresetResult::saved, {} };
    // Starts out as not started. If applyPresetUnderLock refuses, as during another load, the file
    // is saved but finishPresetLoad does nothing.
    PresetLoad load;
    {
        // JUCE's critical section can be entered again by the same thread, and the return below
        // lets it go.
        const juce::ScopedLock lock (processor.getStateLock());
        if (isClosing || presetLibrary == nullptr)
            return;

        juce::String savedPath;
        result = presetLibrary->saveUserPreset (name, savedPath);
        if (result.wasSaved())
        {
            // Before the load, which looks its file up in this list.
            rescanPresetList();
            load = applyPresetUnderLock (savedPath);
        }
    }

    if (result.wasSaved())
        finishPresetLoad (load);
    else
        showPresetMessage (saveFailedMessage (result.code));
}

//============================================================================== delete
void TOLVAudioProcessorEditor::requestDeletePreset()
{
    dismissStateMenu();
    if (isClosing)
        return;
    if (! presetListBuilt)
        rescanPresetList();

    // The path is copied now and travels through the dialog, so a change of slot or preset in the
    // meantime doesn't change which file is deleted.
    const auto path = activePresetPath();
    if (path.isEmpty())
    {
        postPresetStep ([] (TOLVAudioProcessorEditor& editor) { editor.showNoPresetSelected(); });
        return;
    }
    // Factory presets get a message and never reach the question.
    if (isFactoryPresetPath (path))
    {
        postPresetStep ([] (TOLVAudioProcessorEditor& editor) { editor.showCannotDeleteFactoryPreset(); });
        return;
    }

    juce::String category, name;
    if (! splitPresetPath (path, category, name))
        name = path;
    // By value, as the step runs after this method has returned.
    postPresetStep ([name, path] (TOLVAudioProcessorEditor& editor) { editor.confirmDeletePreset (name, path); });
}

void TOLVAudioProcessorEditor::showNoPresetSelected() { showPresetMessage (nothingToDeleteMessage()); }

void TOLVAudioProcessorEditor::showCannotDeleteFactoryPreset() { showPresetMessage (factoryPresetMessage()); }

void TOLVAudioProcessorEditor::confirmDeletePreset (const juce::String& name, const juce::String& path)
{
    if (isClosing)
        return;

    const juce::Component::SafePointer<TOLVAudioProcessorEditor> self (this);
    showConfirmDialog (this, PresetFlowTexts::deleteTitle, deleteQuestion (name), PresetFlowTexts::deleteLabel,
                       PresetFlowTexts::keepLabel, [self, path] (int choice) {
                           if (auto* editor = self.getComponent(); editor != nullptr && ! editor->isClosing)
                               editor->deletePresetConfirmed (choice, path);
                       });
}

// An answer other than 1 only repaints.
void TOLVAudioProcessorEditor::deletePresetConfirmed (int choice, const juce::String& path)
{
    if (choice == 1 && presetLibrary != nullptr)
    {
        // The listed file is the one deleted (a preset in the root, "X.QEL"), and only
        // when it really lies in the user folder.
        if (! deleteListedUserPreset (*presetLibrary, presetList, path))
        {
            showPresetMessage (deleteFailedMessage());
            return;
        }
        // Rescanned first, so the deleted preset is gone from the list; loading the default then
        // moves the slot off the path that no longer exists.
        rescanPresetList();
        loadPreset (defaultPresetPath);
    }
    repaint();
}

//============================================================================== messages
void TOLVAudioProcessorEditor::showPresetMessage (const PresetFlowMessage& message)
{
    // A single button: the second label and the answer callback stay empty.
    showConfirmDialog (this, message.title, message.message, "OK", {}, {});
}

// Runs a step from the message queue, after the current event is done. The editor may close while
// the step waits, in which case it is dropped.
void TOLVAudioProcessorEditor::postPresetStep (std::function<void (TOLVAudioProcessorEditor&)> step)
{
    const juce::Component::SafePointer<TOLVAudioProcessorEditor> self (this);
    juce::MessageManager::callAsync ([self, step = std::move (step)] {
        if (auto* editor = self.getComponent(); editor != nullptr && ! editor->isClosing)
            step (*editor);
    });
}
