/*
 * Writes both slots, their bookkeeping and the global flags into one binary XML document, and
 * restores them from it. Saving first refreshes the active slot's snapshot from the live settings,
 * then encodes both snapshots in base 64. Restoring parses everything into local records and
 * touches the processor once a usable active tree exists, so a refused document has no effect.
 * Both directions hold stateLock from start to end.
 */
#include "processor/TOLVAudioProcessor.h"

#include "processor/GuardedBinaryXml.h"
#include "parameters/ParameterIds.h"
#include "processor/SavedSlotRecord.h"

namespace
{
// Two slots at their largest, in base 64, with room to spare; the document is
// refused unread beyond this.
constexpr size_t maxStateBytes = 4 << 20;
constexpr int restoreHoldMs = 300;

// Digits suit both readers in the restore: uiShortcutsEnabled is read as an integer, the other
// flags as booleans.
const char* flagText (bool on)
{
    return on ? "1" : "0";
}
} // namespace

bool TOLVAudioProcessor::isBypassOn() const
{
    const auto* raw = parameterState.getRawParameterValue (ParameterIds::bypassOn);
    return raw != nullptr && raw->load() > 0.5f;
}

void TOLVAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock lock (stateLock);

    juce::XmlElement root ("TolvState");
    root.setAttribute ("isStateA", flagText (isStateA.load()));
    root.setAttribute ("uiShortcutsEnabled", flagText (uiShortcutsEnabled.load()));
    root.setAttribute ("globalBypassOn", flagText (isBypassOn()));
    root.setAttribute ("presetAPath", presetPath[0]);
    root.setAttribute ("presetBPath", presetPath[1]);
    // The same paths under a second name: the slot reader tries "presetAPath" first and "presetA"
    // after it.
    root.setAttribute ("presetA", presetPath[0]);
    root.setAttribute ("presetB", presetPath[1]);
    root.setAttribute ("dirtyA", flagText (dirty[0].load()));
    root.setAttribute ("dirtyB", flagText (dirty[1].load()));
    root.setAttribute ("baseA", baseText[0]);
    root.setAttribute ("baseB", baseText[1]);

    // The saved active slot is the live settings.
    juce::MemoryBlock live;
    // An empty capture is not stored, so the slot then keeps its previous snapshot.
    captureLiveState (live);
    if (! live.isEmpty())
        storeSnapshot (getActiveSlot(), std::move (live));

    root.createNewChildElement ("STATE_A")->addTextElement (copyOfSnapshot (0).toBase64Encoding());
    root.createNewChildElement ("STATE_B")->addTextElement (copyOfSnapshot (1).toBase64Encoding());

    copyXmlToBinary (root, destData);
}

void TOLVAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedLock lock (stateLock);

    // A document that is not recognised changes nothing.
    const auto root = readGuardedBinaryXml (data, (size_t) juce::jmax (0, sizeInBytes), maxStateBytes);
    if (root == nullptr || root->getTagName() != "TolvState")
        return;

    std::array<ParsedSlotState, numSlots> records { parseSavedSlot (*root, "A", parameterState),
                                                    parseSavedSlot (*root, "B", parameterState) };
    if (! records[0].valid && ! records[1].valid)
        return;

    // A missing flag counts as slot A. With isStateA "0" and an unusable B record, active goes
    // from 1 to 0, and A's record then fills B as well.
    auto active = root->getBoolAttribute ("isStateA", true) ? 0 : 1;
    if (! records[(size_t) active].valid)
        active = 1 - active;
    if (! records[(size_t) (1 - active)].valid)
        records[(size_t) (1 - active)] = records[(size_t) active];

    auto activeTree = readStateTree (records[(size_t) active].bytes);
    if (! activeTree.isValid())
        return;

    // A document without this attribute keeps the current bypass.
    const auto bypass = root->getBoolAttribute ("globalBypassOn", isBypassOn());

    // The replacement below notifies the listener for every parameter; the hold
    // keeps it from marking against baselines that are being rewritten.
    setTrackingHold (restoreHoldMs);
    storeSnapshot (0, records[0].bytes);
    storeSnapshot (1, records[1].bytes);

    isStateA.store (active == 0);
    applyStateTree (activeTree);

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& record = records[(size_t) slot];
        setSlotPresetPath (slot, record.presetPath);
        setSlotBaseText (slot, record.baseText);
        // A slot restored as unchanged has no changed bits.
        dirtyMask[(size_t) slot].store (record.dirty ? record.mask : 0);
        dirty[(size_t) slot].store (record.dirty);
    }

    uiShortcutsEnabled.store (root->getIntAttribute ("uiShortcutsEnabled", 1) != 0);

    // Slot trees carry no bypass and applyStateTree keeps the live one, so the saved value has to
    // be set separately through the parameter.
    if (auto* bypassParameter = parameterState.getParameter (ParameterIds::bypassOn))
        bypassParameter->setValueNotifyingHost (bypass ? 1.0f : 0.0f);

    // Needs the new live tree and the active slot's new baseline, so it comes after both and
    // before the hold is lifted.
    recomputeSlotDirty (active);
    clearTrackingHold();
    requestStateNotification();
}
