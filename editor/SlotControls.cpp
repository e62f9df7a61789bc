#include "editor/TOLVAudioProcessorEditor.h"

#include "processor/TOLVAudioProcessor.h"

// The A/B slot controls: what the window keeps of each slot, refreshed from the processor.

void TOLVAudioProcessorEditor::refreshSlotFromProcessor (int slot)
{
    slot = juce::jlimit (0, 1, slot);
    // The processor reads the path under its state lock.
    slotPresetPaths[(size_t) slot] = processor.getSlotPresetPath (slot);
    slotDirtyMirror[(size_t) slot].store (processor.isSlotDirty (slot) ? 1 : 0);
    updatePresetDisplay();
}

void TOLVAudioProcessorEditor::ensureSlotBaseline (int slot)
{
    if (slot == 0 || slot == 1)
        processor.ensureSlotBase (slot);
}
