/*
 * Moves a slot's settings and the details that go with them between a processor and the shared
 * clipboard. Copying gathers a full record under the processor's state lock and then swaps it in;
 * pasting takes a private copy first, then checks and loads it under the state lock. The two locks
 * are never nested here.
 */
#include "ui/StateClipboard.h"

#include "processor/TOLVAudioProcessor.h"

namespace
{
const juce::String defaultPresetPath { "Factory/Default" };

juce::String storedPresetPath (const juce::String& path)
{
    const auto trimmed = path.trim();
    return trimmed.isNotEmpty() ? trimmed : defaultPresetPath;
}
} // namespace

StateClipboard& getStateClipboard()
{
    static StateClipboard clipboard;
    return clipboard;
}

ClipboardContents readClipboard (StateClipboard& clipboard)
{
    const juce::ScopedLock lock (clipboard.lock);
    return { clipboard.stateData, clipboard.presetPath, clipboard.dirty, clipboard.hasBaseline,
             clipboard.baselineValues };
}

juce::MemoryBlock readClipboardState (StateClipboard& clipboard)
{
    const juce::ScopedLock lock (clipboard.lock);
    return clipboard.stateData;
}

void writeClipboard (StateClipboard& clipboard, ClipboardContents contents)
{
    // Prepared before the lock is taken and declared ahead of it, so the old string it receives in
    // the swap is freed after the lock is released.
    auto path = storedPresetPath (contents.presetPath);

    // Swaps only: the lock is held for a few pointer moves.
    const juce::ScopedLock lock (clipboard.lock);
    clipboard.stateData.swapWith (contents.stateData);
    clipboard.presetPath.swapWith (path);
    clipboard.dirty = contents.dirty;
    clipboard.hasBaseline = contents.hasBaseline;
    clipboard.baselineValues.swap (contents.baselineValues);
}

bool isUsableClipboardState (const TOLVAudioProcessor& processor, const juce::MemoryBlock& state)
{
    return ! state.isEmpty() && processor.isCompatibleStateBlock (state);
}

bool canPasteClipboard (const TOLVAudioProcessor& processor, StateClipboard& clipboard)
{
    // Works on a copy, so the clipboard's lock is already free when the processor examines the
    // state.
    return isUsableClipboardState (processor, readClipboardState (clipboard));
}

bool copySlotToClipboard (TOLVAudioProcessor& processor, int slot, StateClipboard& clipboard)
{
    // Out-of-range slots are clamped: -1 means slot 0 and 5 means slot 1.
    slot = juce::jlimit (0, 1, slot);
    ClipboardContents contents;
    {
        // Read together, so that a host restoring the state meanwhile cannot pair one
        // slot's settings with another's path or baseline.
        const juce::ScopedLock stateLock (processor.getStateLock());
        // A failed export leaves before anything reaches the clipboard, so the previous copy
        // survives.
        if (! processor.exportSlotState (slot, contents.stateData))
            return false;

        contents.presetPath = processor.getSlotPresetPath (slot);
        contents.dirty = processor.isSlotDirty (slot);
        contents.hasBaseline = processor.hasSlotBase (slot);
        processor.getSlotBaseValues (slot, contents.baselineValues);
    }

    // Runs after the state lock's block has closed, which keeps to the rule that the clipboard's
    // lock is not taken while holding the state lock.
    writeClipboard (clipboard, std::move (contents));
    return true;
}

bool pasteClipboardIntoSlot (TOLVAudioProcessor& processor, int slot, StateClipboard& clipboard)
{
    slot = juce::jlimit (0, 1, slot);
    const auto copied = readClipboard (clipboard);

    // Held over the check, the load and the slot details, so no other holder of this lock sees the
    // new settings with the old path. The check may take it again, since a CriticalSection is
    // re-entrant.
    const juce::ScopedLock stateLock (processor.getStateLock());
    if (! isUsableClipboardState (processor, copied.stateData) || ! processor.loadSlotState (slot, copied.stateData))
        return false;

    processor.assignSlotInfo (slot, storedPresetPath (copied.presetPath), copied.dirty, copied.hasBaseline,
                              copied.baselineValues);
    return true;
}
