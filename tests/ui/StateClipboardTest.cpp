// The slots' clipboard: one record shared by every instance in the process, what it
// stores from a slot, what counts as a state that can be pasted, and a paste.

#include "processor/TOLVAudioProcessor.h"
#include "support/StateDocuments.h"
#include "ui/StateClipboard.h"
#include "ui/support/SlotSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using StateDocuments::rawBinaryXml;

// Differs from the fallback "Factory/Default", so a path lost on the way cannot pass for one that
// was copied.
const juce::String factoryPreset { "Factory/Kick Attack" };

/** Slot A of `processor` with its own settings and path, changed since its baseline. */
void giveSlotAChangedSettings (TOLVAudioProcessor& processor)
{
    // The baseline comes before the edits and the dirty flag after them. A baseline made from the
    // edited values would leave nothing to differ from, and the tests below rely on slot A being
    // dirty.
    processor.ensureSlotBase (0);
    setPlain (processor, "threshold", -30.0f);
    setPlain (processor, "drive", 0.4f);
    processor.setSlotPresetPath (0, factoryPreset);
    processor.recomputeSlotDirty (0);
}
} // namespace

TEST (StateClipboard, IsOneRecordForTheWholeProcess)
{
    // Compares addresses, not contents: two equal records would satisfy a comparison by value, yet
    // a copy made in one window would not reach another.
    EXPECT_EQ (&getStateClipboard(), &getStateClipboard());
}

TEST (StateClipboard, AFreshClipboardHoldsNothingAndPastesNothing)
{
    const StateClipboard fresh;
    EXPECT_TRUE (fresh.stateData.isEmpty());
    EXPECT_TRUE (fresh.presetPath.isEmpty());
    EXPECT_FALSE (fresh.dirty);
    EXPECT_FALSE (fresh.hasBaseline);
    EXPECT_TRUE (fresh.baselineValues.empty());

    TOLVAudioProcessor processor;
    StateClipboard clipboard;
    // A new processor reads -18 here, so -7 also shows up a refused paste that resets the settings
    // to their defaults.
    setPlain (processor, "threshold", -7.0f);
    EXPECT_FALSE (canPasteClipboard (processor, clipboard));
    // Slot 0 is the active one in a new processor and slot 1 the inactive one; a paste treats them
    // differently, so both have to refuse.
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_FALSE (pasteClipboardIntoSlot (processor, slot, clipboard));
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -7.0f);
}

// Copies through the process-wide record, which keeps its contents after this test. The other
// tests that copy or paste pass a local clipboard, so their results do not depend on the order of
// the tests.
TEST (StateClipboard, ACopyInOneInstancePastesIntoAnother)
{
    TOLVAudioProcessor source, target;
    giveSlotAChangedSettings (source);
    ASSERT_TRUE (source.isSlotDirty (0));

    // Both through the process's own clipboard, as two windows use it.
    ASSERT_TRUE (copySlotToClipboard (source, 0));
    ASSERT_TRUE (canPasteClipboard (target));

    // Taken as a copy of the record, then held against the source slot field by field before any
    // paste can blur where a difference came from.
    const auto copied = readClipboard (getStateClipboard());
    EXPECT_EQ (copied.presetPath, factoryPreset);
    EXPECT_TRUE (copied.dirty);
    EXPECT_TRUE (copied.hasBaseline);
    EXPECT_EQ (copied.baselineValues, baselineOf (source, 0));

    // Into the target's inactive slot: the live settings stay until it becomes active.
    ASSERT_TRUE (pasteClipboardIntoSlot (target, 1));
    // -18 is the untouched default; -30 here would mean that a paste into the inactive slot had
    // leaked into the live parameters.
    EXPECT_FLOAT_EQ (plainOf (target, "threshold"), -18.0f);
    EXPECT_EQ (target.getSlotPresetPath (1), factoryPreset);
    EXPECT_TRUE (target.isSlotDirty (1));
    EXPECT_TRUE (target.hasSlotBase (1));
    EXPECT_EQ (baselineOf (target, 1), baselineOf (source, 0));

    target.switchToSlotB();
    EXPECT_FLOAT_EQ (plainOf (target, "threshold"), -30.0f);
    // EXPECT_FLOAT_EQ allows four units in the last place, about 1.2e-7 at 0.4. The tolerance of
    // 1e-6 leaves more room for rounding, as 0.4 has no exact float form, unlike -30.
    EXPECT_NEAR (plainOf (target, "drive"), 0.4f, 1e-6f);

    // Into the active slot: applied at once.
    TOLVAudioProcessor third;
    // Pastes the same record a second time: a paste does not use up the clipboard.
    ASSERT_TRUE (pasteClipboardIntoSlot (third, 0));
    EXPECT_FLOAT_EQ (plainOf (third, "threshold"), -30.0f);
    EXPECT_EQ (third.getSlotPresetPath (0), factoryPreset);
}

TEST (StateClipboard, StoresTheSlotsPathTrimmedOrTheDefault)
{
    struct Case
    {
        const char* path;
        const char* stored;
    };
    // The path is trimmed before the test for emptiness, so blanks alone also give the default. In
    // the last row the outer blanks go and the one inside "Kick Attack" stays.
    const Case cases[] = { { "", "Factory/Default" },
                           { " \t ", "Factory/Default" },
                           { "  Factory/Kick Attack \n", "Factory/Kick Attack" } };

    TOLVAudioProcessor processor;
    for (const auto& c : cases)
    {
        // Quoted, so that an empty or blank path can be seen in a failure message.
        SCOPED_TRACE (juce::String (c.path).quoted());
        // New for each row: the first two expect the same stored path, and with a shared clipboard
        // a copy that wrote nothing would pass on the leftovers.
        StateClipboard clipboard;
        processor.setSlotPresetPath (1, c.path);
        ASSERT_TRUE (copySlotToClipboard (processor, 1, clipboard));
        EXPECT_EQ (readClipboard (clipboard).presetPath, c.stored);
    }
}

TEST (StateClipboard, ASecondCopyReplacesEveryField)
{
    // The two slots are set up as opposites: A has a preset path, a baseline and the dirty flag, B
    // has none of them. Any field that the second copy fails to overwrite still shows A's value.
    TOLVAudioProcessor processor;
    giveSlotAChangedSettings (processor);
    ASSERT_TRUE (processor.resetSlotToDefault (1));   // B: no baseline, unchanged
    ASSERT_FALSE (processor.hasSlotBase (1));

    StateClipboard clipboard;
    ASSERT_TRUE (copySlotToClipboard (processor, 0, clipboard));
    // Kept as a separate copy, because the next copy overwrites the clipboard that both are read
    // from.
    const auto first = readClipboard (clipboard);
    ASSERT_TRUE (copySlotToClipboard (processor, 1, clipboard));
    const auto second = readClipboard (clipboard);

    // The slot's own export serves as the reference: the stored state has to match it byte for
    // byte.
    juce::MemoryBlock slotB;
    ASSERT_TRUE (processor.exportSlotState (1, slotB));
    EXPECT_NE (second.stateData, first.stateData);
    EXPECT_EQ (second.stateData, slotB);
    EXPECT_EQ (second.presetPath, "Factory/Default");
    EXPECT_FALSE (second.dirty);
    EXPECT_FALSE (second.hasBaseline);
    // A missing baseline is stored as zeros in the usual number, not as an empty list, so
    // hasBaseline is what tells it from a real one. The check after this rules out that two empty
    // lists were compared.
    EXPECT_EQ (second.baselineValues, std::vector<float> (first.baselineValues.size(), 0.0f));
    EXPECT_FALSE (first.baselineValues.empty());
}

TEST (StateClipboard, OnlyAParameterTreeOfThisPlugInCanBePasted)
{
    TOLVAudioProcessor processor;
    juce::MemoryBlock slotState;
    ASSERT_TRUE (processor.exportSlotState (0, slotState));

    // The first half keeps the start of a real slot but breaks off inside its XML, so the root
    // element is never closed.
    juce::MemoryBlock truncated (slotState.getData(), slotState.getSize() / 2);
    // Written without the XML header, because a row below puts a document type declaration in
    // front of this text and an XML declaration may stand only at the very start.
    const auto slotText = juce::AudioProcessor::getXmlFromBinary (slotState.getData(), (int) slotState.getSize())
                              ->toString (juce::XmlElement::TextFormat().withoutHeader());

    // A real slot, changed in one way.
    const auto slotWith = [&slotState] (const std::function<void (juce::XmlElement&)>& change) {
        // Parses the untouched slot anew on every call, so one change never carries over into the
        // next block.
        auto xml = juce::AudioProcessor::getXmlFromBinary (slotState.getData(), (int) slotState.getSize());
        change (*xml);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return block;
    };
    const auto oversized = slotWith ([] (juce::XmlElement& xml) {
        // 2 << 20 is 2,097,152 characters, which takes the block past 2 MiB while the XML stays
        // well formed.
        xml.setAttribute ("padding", juce::String::repeatedString ("x", 2 << 20));
    });
    const auto badNumber = slotWith ([] (juce::XmlElement& xml) {
        // "-3..5" starts like a number: a lenient parser could stop at the second dot and accept
        // -3.
        for (auto* param : xml.getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == "threshold")
                param->setAttribute ("value", "-3..5");
    });

    struct Case
    {
        const char* what;
        juce::MemoryBlock state;
        bool usable;
    };
    // The 15 bytes are the bare tag name without its terminator, so the right name alone is not
    // enough. The row with the slot's own text is the control for the one after it: the same text
    // passes, and adding the declaration makes it fail.
    const Case cases[] = {
        { "a slot of this plug-in", slotState, true },
        { "nothing", {}, false },
        { "text that is no binary XML", juce::MemoryBlock ("PARAMETERS_TOLV", 15), false },
        { "half a slot", truncated, false },
        { "another plug-in's tree", rawBinaryXml ("<OTHER_PLUGIN><PARAM id=\"threshold\" value=\"-3\"/></OTHER_PLUGIN>"), false },
        { "a number outside the strict grammar", badNumber, false },
        { "the same text as the slot's own", rawBinaryXml (slotText), true },
        { "a document type declaration", rawBinaryXml ("<!DOCTYPE PARAMETERS_TOLV [<!ENTITY e \"-3\">]>" + slotText), false },
        { "a slot over the size limit", oversized, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StateClipboard clipboard;
        // Written directly instead of through a slot copy, which is how unusable states get into
        // the clipboard at all.
        writeClipboard (clipboard, { c.state, factoryPreset, true, false, {} });

        // Set again for every row, since a usable row pastes its own threshold and path over
        // these.
        setPlain (processor, "threshold", -9.0f);
        processor.setSlotPresetPath (1, "Factory/Default");
        EXPECT_EQ (isUsableClipboardState (processor, c.state), c.usable);
        EXPECT_EQ (canPasteClipboard (processor, clipboard), c.usable);

        for (int slot : { 1, 0 })
        {
            // Taken per slot right before its paste; comparing the whole export afterwards shows
            // that a refused paste changed no part of the state.
            juce::MemoryBlock before;
            ASSERT_TRUE (processor.exportSlotState (slot, before));
            EXPECT_EQ (pasteClipboardIntoSlot (processor, slot, clipboard), c.usable);
            if (! c.usable)
            {
                juce::MemoryBlock after;
                ASSERT_TRUE (processor.exportSlotState (slot, after));
                EXPECT_EQ (after, before) << "slot " << slot << " unchanged";
                EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -9.0f);
            }
        }
        if (! c.usable)
        {
            // The clipboard carries the other preset's path, so a refused paste that still took
            // over the path shows up here.
            EXPECT_EQ (processor.getSlotPresetPath (1), "Factory/Default");
        }
    }
}
