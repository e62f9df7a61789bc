#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class TOLVAudioProcessor;

/** Where "Copy state" puts a slot and "Paste state" takes it from: one record per
    loaded library, shared by the windows of every instance in the process (not the
    system clipboard). An empty `stateData` means nothing was copied yet.

    Every access takes `lock` for the whole of one read or one write and only copies
    fields in or out while holding it: a writer replaces all five data fields in one
    locked section, a reader copies what it needs and works on its copies after
    releasing the lock. `lock` may be held while a processor's state lock is taken,
    never the reverse. The audio thread never touches it. */
struct StateClipboard
{
    juce::CriticalSection lock;
    juce::MemoryBlock stateData;        // a slot in the binary XML form that exportSlotState gives
    juce::String presetPath;            // trimmed; "Factory/Default" when the slot had none
    bool dirty = false;
    bool hasBaseline = false;
    std::vector<float> baselineValues;  // the tracked parameters' normalised baseline, zeros without one
};

/** The process's one clipboard, made on first use and kept until the library unloads. */
StateClipboard& getStateClipboard();

/** The data fields of a clipboard as one value, for copying them in or out. */
struct ClipboardContents
{
    juce::MemoryBlock stateData;
    juce::String presetPath;
    bool dirty = false;
    bool hasBaseline = false;
    std::vector<float> baselineValues;
};

/** Copies every data field out under the lock. */
ClipboardContents readClipboard (StateClipboard& clipboard);

/** Copies only the stored state out under the lock (what the paste test needs). */
juce::MemoryBlock readClipboardState (StateClipboard& clipboard);

/** Replaces every data field in one locked section. The path is stored trimmed, and as
    "Factory/Default" when that leaves nothing. */
void writeClipboard (StateClipboard& clipboard, ClipboardContents contents);

/** Whether a copied state can be pasted into `processor`: not empty, and read by the
    same size-capped strict reader as a saved slot into a tree of the processor's
    parameter document type. The clipboard may come from another instance, so it is
    outside input. Takes the processor's state lock; call it without the clipboard's. */
bool isUsableClipboardState (const TOLVAudioProcessor& processor, const juce::MemoryBlock& state);

/** True when the clipboard holds a state that `processor` can take (the state menu's
    "Paste state" is enabled on it). */
bool canPasteClipboard (const TOLVAudioProcessor& processor, StateClipboard& clipboard = getStateClipboard());

/** "Copy state": exports the slot (0 = A, 1 = B) with its preset path, changed flag
    and baseline, read together under the processor's state lock, then stores them.
    False when the export fails; the clipboard is then unchanged. */
bool copySlotToClipboard (TOLVAudioProcessor& processor, int slot, StateClipboard& clipboard = getStateClipboard());

/** "Paste state": loads the clipboard's state into the slot (applied at once when it
    is the active one) and gives the slot the copied path, changed flag and baseline.
    False, changing nothing, when the clipboard holds no usable state. */
bool pasteClipboardIntoSlot (TOLVAudioProcessor& processor, int slot, StateClipboard& clipboard = getStateClipboard());
