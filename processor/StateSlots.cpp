/*
 * Moves settings between the live parameter tree and two stored snapshots, slot 0 being A and slot
 * 1 being B. The live tree is the truth for the active slot, whose snapshot may lag behind until a
 * switch or a save captures it. Incoming blocks are validated by readStateTree before
 * applyStateTree replaces the live state. stateLock covers whole operations and is re-entered by
 * the methods they call; slotLock covers just the copy or swap of one snapshot.
 */
#include "processor/TOLVAudioProcessor.h"

#include "processor/FilterOffMigration.h"
#include "processor/GuardedBinaryXml.h"
#include "parameters/ParameterIds.h"
#include "processor/ParameterDocument.h"
#include "processor/SlotTrees.h"

#include <cmath>

namespace
{
const juce::Identifier isStateAProperty { "isStateA" };
const juce::Identifier infoPanelProperty { "uiInfoPanelVisible" };
const juce::Identifier sentinelsVersionProperty { "filterOffSentinelsVersion" };

constexpr const char* defaultPresetPath = "Factory/Default";
constexpr const char* lastResortPresetPath = "Default";

// A snapshot is a few kilobytes; anything near this is not one of ours.
constexpr size_t maxSnapshotBytes = 1 << 20;

float limitedBaseValue (float value)
{
    // The finite test is needed because NaN would pass through jlimit unchanged. 1.4 becomes 1,
    // NaN and infinity become 0.
    return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
}
} // namespace

//============================================================================== construction
void TOLVAudioProcessor::listenToTrackedParameters()
{
    // An id without a parameter leaves a null entry and gets no listener;
    // stopListeningToTrackedParameters tests the same entries, so it removes just what was added
    // here.
    for (int i = 0; i < numTracked; ++i)
    {
        trackedParameterIds[(size_t) i] = TrackedParameters::ids[(size_t) i];
        trackedParameters[(size_t) i] = parameterState.getParameter (trackedParameterIds[(size_t) i]);
        if (trackedParameters[(size_t) i] != nullptr)
            parameterState.addParameterListener (trackedParameterIds[(size_t) i], this);
    }
}

void TOLVAudioProcessor::stopListeningToTrackedParameters()
{
    for (int i = 0; i < numTracked; ++i)
        if (trackedParameters[(size_t) i] != nullptr)
            parameterState.removeParameterListener (trackedParameterIds[(size_t) i], this);
}

void TOLVAudioProcessor::captureLiveStateIntoBothSlots()
{
    // One capture serves both slots, so they start out identical with A active.
    juce::MemoryBlock live;
    captureLiveState (live);
    storeSnapshot (0, live);
    storeSnapshot (1, live);
    isStateA.store (true);
}

//============================================================================== snapshots
void TOLVAudioProcessor::captureLiveState (juce::MemoryBlock& out)
{
    const juce::ScopedLock lock (stateLock);
    // copyState gives an independent copy, so the edits below do not reach the live tree. The copy
    // may carry the isStateA mark that applyStateTree sets, which is stripped along with the
    // bypass before encoding.
    auto tree = parameterState.copyState();
    tree.setProperty (infoPanelProperty, uiInfoPanelVisible.load(), nullptr);
    tree.setProperty (sentinelsVersionProperty, 1, nullptr);
    stripSlotExclusions (tree);
    stateTreeToBlock (tree, out);
}

juce::MemoryBlock TOLVAudioProcessor::copyOfSnapshot (int slot) const
{
    // Returning a copy lets callers decode the bytes without holding the spin lock.
    const juce::SpinLock::ScopedLockType lock (slotLock);
    return slotState[(size_t) slot];
}

void TOLVAudioProcessor::storeSnapshot (int slot, juce::MemoryBlock bytes)
{
    // The swap keeps the spin lock's hold down to a few pointer moves.
    const juce::SpinLock::ScopedLockType lock (slotLock);
    // The old buffer ends up in the parameter, which outlives the lock object, so its memory is
    // freed after the lock is released.
    slotState[(size_t) slot].swapWith (bytes);
}

juce::ValueTree TOLVAudioProcessor::readStateTree (const juce::MemoryBlock& block) const
{
    const juce::ScopedLock lock (stateLock);
    const auto xml = readGuardedBinaryXml (block.getData(), block.getSize(), maxSnapshotBytes);
    // Values go to JUCE's number reader unchecked once the tree is applied; a
    // stored number outside the strict grammar (an exponent JUCE's reader
    // would wrap, for one) refuses the block, as it refuses a saved slot.
    if (xml == nullptr || ! validatePresetXml (*xml, parameterState))
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);
    // The root type must equal the live tree's, since the result is meant to replace it.
    if (! tree.isValid() || tree.getType() != parameterState.state.getType())
        return {};
    return tree;
}

bool TOLVAudioProcessor::isCompatibleStateBlock (const juce::MemoryBlock& block) const
{
    return readStateTree (block).isValid();
}

bool TOLVAudioProcessor::applyStateBlock (const juce::MemoryBlock& block)
{
    const juce::ScopedLock lock (stateLock);
    auto tree = readStateTree (block);
    if (! tree.isValid())
        return false;

    applyStateTree (tree);
    return true;
}

// Expects stateLock to be held and a tree that readStateTree has accepted. Although passed by
// value, the tree still refers to the caller's data, so the edits here show in the caller's tree
// too.
void TOLVAudioProcessor::applyStateTree (juce::ValueTree tree)
{
    migrateFilterOffSentinels (tree);
    stripSlotExclusions (tree);

    // A slot never carries the bypass: the live one stays.
    copyParamElement (parameterState.copyState(), tree, ParameterIds::bypassOn);
    uiInfoPanelVisible.store ((bool) tree.getProperty (infoPanelProperty, false));

    // Marked before the replacement, so the live tree changes only under its own lock.
    tree.setProperty (isStateAProperty, isStateA.load(), nullptr);
    parameterState.replaceState (tree);

    // Raised after the replacement, so the request is never visible before the new state is in
    // place.
    engineSnapRequested.store (true);
}

//============================================================================== slot operations
bool TOLVAudioProcessor::exportSlotState (int slot, juce::MemoryBlock& out)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);

    // The active slot's snapshot may be out of date, so the live settings are exported instead.
    // The stored snapshot is left as it is.
    if (slot == getActiveSlot())
    {
        captureLiveState (out);
        return ! out.isEmpty() && isCompatibleStateBlock (out);
    }

    out = copyOfSnapshot (slot);
    return isCompatibleStateBlock (out);
}

// Replaces a slot's settings, and the live ones too when the slot is active. Path, baseline and
// dirty flag are left to the caller: copySlot and resetSlotToDefault set them afterwards.
bool TOLVAudioProcessor::loadSlotState (int slot, const juce::MemoryBlock& block)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);

    auto tree = readStateTree (block);
    if (! tree.isValid())
        return false;

    // A block from another instance (the clipboard) may leave parameters out: as in a
    // saved slot, they get their defaults, or the live tree would keep PARAMs without
    // a value and no slot could be exported from it afterwards.
    migrateFilterOffSentinels (tree);
    if (! normalisePresetTree (tree, parameterState, { ParameterIds::bypassOn }))
        return false;

    stripSlotExclusions (tree);
    juce::MemoryBlock bytes;
    // The tree is encoded after migration, normalising and stripping, so the snapshot holds the
    // cleaned form and not the incoming bytes.
    if (! stateTreeToBlock (tree, bytes))
        return false;

    if (slot == getActiveSlot())
    {
        // Applied before it is stored: a block that cannot be applied changes nothing.
        auto applied = readStateTree (bytes);
        if (! applied.isValid())
            return false;
        applyStateTree (applied);
    }

    storeSnapshot (slot, std::move (bytes));
    return true;
}

void TOLVAudioProcessor::switchToSlotA() { switchToSlot (0); }
void TOLVAudioProcessor::switchToSlotB() { switchToSlot (1); }

void TOLVAudioProcessor::switchToSlot (int slot)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);
    if (slot == getActiveSlot())
        return;

    // The target is not the active slot and there are two slots, so 1 - slot is the one being
    // left: switching to 1 stores the live settings in 0. An empty capture keeps the older
    // snapshot.
    juce::MemoryBlock live;
    captureLiveState (live);
    if (! live.isEmpty())
        storeSnapshot (1 - slot, std::move (live));

    // A snapshot that cannot be applied leaves the current slot active.
    auto tree = readStateTree (copyOfSnapshot (slot));
    if (! tree.isValid())
        return;

    // Set before the tree is applied, because applyStateTree copies this flag into the new live
    // tree.
    isStateA.store (slot == 0);
    applyStateTree (tree);

    // The slot may have no baseline yet, for example after a reset while it was inactive, and the
    // dirty state is worked out only after this call.
    ensureSlotBase (slot);
    recomputeSlotDirty (slot);
    clearTrackingHold();
    requestStateNotification();
}

bool TOLVAudioProcessor::copySlot (int fromSlot, int toSlot)
{
    fromSlot = clampSlot (fromSlot);
    toSlot = clampSlot (toSlot);
    const juce::ScopedLock lock (stateLock);
    // Copying a slot onto itself succeeds without touching anything.
    if (fromSlot == toSlot)
        return true;

    juce::MemoryBlock block;
    // Exporting the active slot takes the live settings, so edits made since the last switch are
    // copied too.
    if (! exportSlotState (fromSlot, block))
        return false;

    std::vector<float> values;
    getSlotBaseValues (fromSlot, values);
    if (! loadSlotState (toSlot, block))
        return false;

    assignSlotInfo (toSlot, getSlotPresetPath (fromSlot), isSlotDirty (fromSlot), hasSlotBase (fromSlot), values);
    return true;
}

bool TOLVAudioProcessor::resetSlotToDefault (int slot)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);

    // The live tree serves as the template for either slot, as it has the parameter layout; its
    // values are then overwritten with defaults.
    auto tree = parameterState.copyState();
    resetTreeToDefaults (tree, parameterState);
    stripSlotExclusions (tree);

    juce::MemoryBlock bytes;
    // Loading comes first: for the active slot it makes the defaults live before the baseline is
    // captured, and a failure leaves path, baseline and dirty flag unchanged.
    if (! stateTreeToBlock (tree, bytes) || ! loadSlotState (slot, bytes))
        return false;

    // An inactive slot gets its baseline when it next becomes active.
    if (slot == getActiveSlot())
        captureSlotBase (slot);
    else
        setSlotBaseText (slot, {});

    setSlotPresetPath (slot, defaultPresetPath);
    dirtyMask[(size_t) slot].store (0);
    dirty[(size_t) slot].store (false);
    requestStateNotification();
    return true;
}

void TOLVAudioProcessor::assignSlotInfo (int slot, const juce::String& path, bool isDirty, bool withBase,
                                         const std::vector<float>& values)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);

    // A blank path counts as the default preset.
    auto resolved = path.trim();
    if (resolved.isEmpty())
        resolved = defaultPresetPath;

    if (presetLibrary != nullptr)
    {
        // If "User/Lead" has no file, "Factory/Default" is tried, and if that has none either,
        // "Default" is stored without a further test. Without a library the path is taken
        // unchecked.
        const auto exists = [this] (const juce::String& p) { return presetLibrary->resolvePresetFile (p).existsAsFile(); };
        if (! exists (resolved))
            resolved = defaultPresetPath;
        if (! exists (resolved))
            resolved = lastResortPresetPath;
    }
    setSlotPresetPath (slot, resolved);

    if (! isDirty)
        dirtyMask[(size_t) slot].store (0);
    dirty[(size_t) slot].store (isDirty);

    if (withBase)
    {
        // Starts at zero, so a short list leaves the remaining values at 0; surplus values are
        // ignored.
        BaselineText::Values base {};
        for (size_t i = 0; i < base.size() && i < values.size(); ++i)
            base[i] = limitedBaseValue (values[i]);
        setSlotBaseText (slot, BaselineText::format (base));
    }
    else
    {
        // Empty text stands for no baseline, as when an inactive slot is reset.
        setSlotBaseText (slot, {});
    }

    requestStateNotification();
}

void TOLVAudioProcessor::setSlotPresetPath (int slot, const juce::String& path)
{
    const juce::ScopedLock lock (stateLock);
    presetPath[(size_t) clampSlot (slot)] = path;
}

juce::String TOLVAudioProcessor::getSlotPresetPath (int slot) const
{
    // The string is copied under the lock, since another thread may be replacing the path.
    const juce::ScopedLock lock (stateLock);
    return presetPath[(size_t) clampSlot (slot)];
}
