#include "editor/TOLVAudioProcessorEditor.h"

#include "editor/PresetListLookup.h"
#include "parameters/ParameterIds.h"
#include "processor/TOLVAudioProcessor.h"

namespace
{
constexpr float flashLevel = 0.4f;
constexpr int flashRiseMs = 50;
constexpr int flashFallMs = 300;
} // namespace

//============================================================================== load
void TOLVAudioProcessorEditor::loadPreset (const juce::String& path)
{
    PresetLoad load;
    {
        const juce::ScopedLock lock (processor.getStateLock());
        load = applyPresetUnderLock (path);
    }
    finishPresetLoad (load);
}

TOLVAudioProcessorEditor::PresetLoad TOLVAudioProcessorEditor::applyPresetUnderLock (const juce::String& path)
{
    PresetLoad load;
    if (isClosing || presetLibrary == nullptr || path.isEmpty() || presetLoadBusy)
        return load;

    load.started = true;
    presetLoadBusy = true;
    startSlotQuietPeriod();
    load.slot = processor.getActiveSlot();

    const auto file = presetFileToLoad (*presetLibrary, presetList, path);
    closePresetMenu();
    load.loaded = presetLibrary->readPresetFile (file, load.values);
    if (! load.loaded)
        return load;

    // The values are in place under the lock, with the slot's path and its baseline;
    // nobody hears of them before the lock is let go (finishPresetLoad). The bypass is
    // not among them: a preset never changes it.
    PresetLibrary::setPresetValuesQuietly (load.values);
    slotPresetPaths[(size_t) load.slot] = path;
    processor.setSlotPresetPath (load.slot, path);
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
        slotDirtyMirror[(size_t) load.slot].store (processor.isSlotDirty (load.slot) ? 1 : 0);
        updatePresetDisplay();
        processor.updateHostDisplay();
    }
    else
    {
        showPresetMessage ("Preset not loaded", "We couldn't load this preset. Please try again.");
    }
    presetLoadBusy = false;
}

void TOLVAudioProcessorEditor::flashPresetDisplay()
{
    presetFlashOverlay.setBounds (presetDisplay.getBounds());
    presetFlashOverlay.toFront (false);
    presetFlashOverlay.flash (flashLevel, flashRiseMs, flashFallMs, 1);
}

//============================================================================== controls
void TOLVAudioProcessorEditor::syncControlsFromParameters()
{
    const auto infoShown = processor.uiInfoPanelVisible.load();
    infoButton.setToggleState (infoShown, juce::dontSendNotification);
    infoPanel.setVisible (infoShown);
    bypassOverlay.toFront (false);
    if (infoShown)
        bringToFrontWithFocus (infoPanel);

    applySafeModeDisplay();

    const auto trafoOn = rawValue (ParameterIds::trafoOn, 0.0f) > 0.5f;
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

//============================================================================== messages
void TOLVAudioProcessorEditor::showPresetMessage (const juce::String& title, const juce::String& message)
{
    juce::ignoreUnused (title, message);
}

void TOLVAudioProcessorEditor::requestSavePreset() {}
void TOLVAudioProcessorEditor::requestDeletePreset() {}
