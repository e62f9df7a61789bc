/*
 * Tracks whether a slot's settings differ from its baseline. A parameter change updates one bit of
 * the active slot's mask through atomics and raises the poller; handleAsyncUpdate later rebuilds
 * the whole mask under stateLock and sends the change message. Baselines live twice, as text and
 * as atomic values parsed from it, and hasBase says whether the values may be used. Nested calls
 * take stateLock again, such as ensureSlotBase into captureSlotBase into parseSlotBase, which
 * works because a juce::CriticalSection is re-entrant.
 */
#include "processor/TOLVAudioProcessor.h"

#include "processor/BaselineText.h"
#include "processor/ParameterValueGrid.h"
#include "processor/SlotTrees.h"
#include "processor/TrackingDeadline.h"

namespace
{
constexpr int captureHoldMs = 200;

juce::uint32 nowMs() noexcept
{
    return juce::Time::getMillisecondCounter();
}
} // namespace

int TOLVAudioProcessor::clampSlot (int slot) noexcept
{
    return juce::jlimit (0, numSlots - 1, slot);
}

//==============================================================================
void TOLVAudioProcessor::parameterChanged (const juce::String& parameterId, float)
{
    // On every way out: the message thread's recomputation corrects whatever the
    // fast path below could not do.
    const juce::ScopeGuard raiseFlags { [this] {
        parametersChanged.store (true);
        poller.raise();
    } };

    // A hold skips the bit update alone; the flags are still raised on return, so the later
    // recomputation sees the change.
    if (! isTrackingHeld())
        markTrackedChange (parameterId);
}

void TOLVAudioProcessor::markTrackedChange (const juce::String& parameterId) noexcept
{
    const auto index = TrackedParameters::indexOf (parameterId);
    if (index < 0)
        return;

    const auto slot = getActiveSlot();
    if (trackedParameters[(size_t) index] == nullptr || ! hasBase[(size_t) slot].load())
        return;

    // Index 2 owns the bit worth 4: a mask of 5 becomes 1 when that parameter returns to its
    // baseline, and the slot stays dirty through bit 0.
    const auto bit = juce::uint32 { 1 } << index;
    const auto differs = trackedValueDiffers (slot, index);
    auto& mask = dirtyMask[(size_t) slot];
    auto expected = mask.load();
    auto updated = differs ? (expected | bit) : (expected & ~bit);
    // A failed exchange reloads expected, so the new mask is rebuilt from it; reusing the old
    // result would drop a bit that another thread has just changed.
    while (! mask.compare_exchange_weak (expected, updated))
        updated = differs ? (expected | bit) : (expected & ~bit);

    updateDirtyFlag (slot, updated != 0);
}

bool TOLVAudioProcessor::trackedValueDiffers (int slot, int index) const noexcept
{
    auto* parameter = trackedParameters[(size_t) index];
    const auto& id = trackedParameterIds[(size_t) index];
    // Both sides take the same canonical form first, so a baseline restored from text is compared
    // on equal terms with the live value.
    const auto current = canonicalNormalisedValue (parameter, id, parameter->getValue());
    const auto base = canonicalNormalisedValue (parameter, id, baseValues[(size_t) slot][(size_t) index].load());
    return ! parameterValuesMatch (parameter, id, current, base);
}

void TOLVAudioProcessor::updateDirtyFlag (int slot, bool isDirty) noexcept
{
    // The exchange returns the previous state, so a notification goes out on a flip and not on
    // each further change to a dirty slot.
    if (dirty[(size_t) slot].exchange (isDirty) != isDirty)
        requestStateNotification();
}

void TOLVAudioProcessor::handleAsyncUpdate()
{
    // Cleared before the work, so a change that arrives during the recomputation sets the flag
    // again and is not lost.
    if (parametersChanged.exchange (false))
    {
        const juce::ScopedLock lock (stateLock);
        recomputeSlotDirty (getActiveSlot());
    }

    // Read after the recomputation, so a flip it has just found is announced in this same call.
    if (notifyPending.exchange (false))
        sendChangeMessage();
}

void TOLVAudioProcessor::recomputeSlotDirty (int slot)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);

    if (! hasBase[(size_t) slot].load())
    {
        dirtyMask[(size_t) slot].store (0);
        dirty[(size_t) slot].store (false);
        return;
    }

    juce::uint32 mask = 0;
    for (int i = 0; i < numTracked; ++i)
        if (trackedParameters[(size_t) i] != nullptr && trackedValueDiffers (slot, i))
            mask |= juce::uint32 { 1 } << i;

    dirtyMask[(size_t) slot].store (mask);
    updateDirtyFlag (slot, mask != 0);
}

//==============================================================================
void TOLVAudioProcessor::captureSlotBase (int slot)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);
    setTrackingHold (captureHoldMs);

    // An inactive slot's settings are its snapshot, not the live parameters.
    const auto values = slot == getActiveSlot() ? liveTrackedValues() : snapshotTrackedValues (slot);
    dirtyMask[(size_t) slot].store (0);
    dirty[(size_t) slot].store (false);

    // Stored through the text, so the values are exactly what the text says.
    baseText[(size_t) slot] = BaselineText::format (values);
    parseSlotBase (slot, baseText[(size_t) slot]);

    clearTrackingHold();
}

BaselineText::Values TOLVAudioProcessor::liveTrackedValues() const
{
    BaselineText::Values values {};
    for (int i = 0; i < numTracked; ++i)
        if (auto* parameter = trackedParameters[(size_t) i])
            values[(size_t) i] = juce::jlimit (0.0f, 1.0f, parameter->getValue());
    return values;
}

BaselineText::Values TOLVAudioProcessor::snapshotTrackedValues (int slot) const
{
    const auto tree = readStateTree (copyOfSnapshot (slot));
    return trackedValuesOfTree (tree, parameterState);
}

void TOLVAudioProcessor::parseSlotBase (int slot, const juce::String& text)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);

    // Lowered while the values are replaced, because markTrackedChange reads them without
    // stateLock and turns back when no base is set. It stays false if the text gave no tracked id.
    hasBase[(size_t) slot].store (false);
    BaselineText::Values values {};
    const auto given = BaselineText::parseLenient (text, values);
    storeBaseValues (slot, values);
    hasBase[(size_t) slot].store (given);
}

void TOLVAudioProcessor::storeBaseValues (int slot, const BaselineText::Values& values) noexcept
{
    for (int i = 0; i < numTracked; ++i)
        baseValues[(size_t) slot][(size_t) i].store (values[(size_t) i]);
}

void TOLVAudioProcessor::ensureSlotBase (int slot)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);
    if (hasBase[(size_t) slot].load())
        return;

    // Saved text takes precedence over a fresh capture. Text that yields no tracked id leaves
    // hasBase false, so the capture below replaces it.
    if (baseText[(size_t) slot].isNotEmpty())
        parseSlotBase (slot, baseText[(size_t) slot]);
    if (! hasBase[(size_t) slot].load())
        captureSlotBase (slot);
}

void TOLVAudioProcessor::setSlotBaseText (int slot, const juce::String& text)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);
    baseText[(size_t) slot] = text;
    parseSlotBase (slot, text);
}

juce::String TOLVAudioProcessor::getSlotBaseText (int slot) const
{
    const juce::ScopedLock lock (stateLock);
    return baseText[(size_t) clampSlot (slot)];
}

float TOLVAudioProcessor::getSlotBaseValue (int slot, int index) const noexcept
{
    return baseValues[(size_t) clampSlot (slot)][(size_t) juce::jlimit (0, numTracked - 1, index)].load();
}

void TOLVAudioProcessor::getSlotBaseValues (int slot, std::vector<float>& out) const
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);
    out.assign ((size_t) numTracked, 0.0f);
    // Without a base the result is all zeros, which hasSlotBase tells apart from a real baseline
    // at zero.
    if (hasBase[(size_t) slot].load())
        for (int i = 0; i < numTracked; ++i)
            out[(size_t) i] = baseValues[(size_t) slot][(size_t) i].load();
}

bool TOLVAudioProcessor::hasSlotBase (int slot) const noexcept
{
    return hasBase[(size_t) clampSlot (slot)].load();
}

void TOLVAudioProcessor::setSlotDirty (int slot, bool isDirty)
{
    slot = clampSlot (slot);
    const juce::ScopedLock lock (stateLock);
    if (! isDirty)
        dirtyMask[(size_t) slot].store (0);
    dirty[(size_t) slot].store (isDirty);
}

bool TOLVAudioProcessor::isSlotDirty (int slot) const noexcept
{
    return dirty[(size_t) clampSlot (slot)].load();
}

//==============================================================================
void TOLVAudioProcessor::setTrackingHold (int ms)
{
    // Overlapping holders never shorten each other's hold.
    const auto now = nowMs();
    const auto wanted = TrackingDeadline::after (now, ms);
    auto current = trackingHoldUntilMs.load();
    // A failed exchange loads the competing deadline into current and the question is asked again,
    // so a longer hold set meanwhile stays.
    while (TrackingDeadline::replaces (wanted, current, now))
        if (trackingHoldUntilMs.compare_exchange_weak (current, wanted))
            return;
}

bool TOLVAudioProcessor::isTrackingHeld() const noexcept
{
    return TrackingDeadline::isAhead (trackingHoldUntilMs.load(), nowMs());
}

void TOLVAudioProcessor::clearTrackingHold() noexcept
{
    trackingHoldUntilMs.store (0);
}

void TOLVAudioProcessor::requestStateNotification() noexcept
{
    // Requests made before handleAsyncUpdate clears the flag share one raise and one change
    // message.
    if (! notifyPending.exchange (true))
        poller.raise();
}
