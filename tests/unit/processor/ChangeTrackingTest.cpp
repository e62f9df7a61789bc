/*
 * Tests how the processor decides that a slot differs from its stored baseline. A baseline holds
 * one normalised value per tracked parameter, taken from the live values for the active slot, from
 * the slot's snapshot for an inactive one, or from text. A parameter change compares and sets the
 * flag at once unless a hold is active, and a poller on the message loop later corrects what this
 * missed. Tests of the poller must therefore pump messages before they look at the flag.
 */
#include "ProcessorStateHelpers.h"
#include "rig/MessagePump.h"

#include <gtest/gtest.h>

using namespace ProcessorStateHelpers;

namespace
{
// One move of a parameter in its plain units, with the flag expected afterwards.
struct VisibleChange
{
    const char* id;
    float baseline;
    float moved;
    bool marks;
};

class ChangeTracking : public testing::Test
{
protected:
    // A slot without a baseline is never marked, so each test would see a clean slot 0 whatever it
    // changed if this were left out.
    void SetUp() override { processor.ensureSlotBase (0); }

    /** The slot's changed flag after the given parameter moved from `baseline`. */
    bool marksChange (const VisibleChange& change)
    {
        // The starting value has to be set before the capture, which reads the live values. The
        // capture also absorbs whatever earlier cases left in other parameters, so only the second
        // move counts.
        setPlain (processor, change.id, change.baseline);
        processor.captureSlotBase (0);
        setPlain (processor, change.id, change.moved);
        return processor.isSlotDirty (0);
    }

    TOLVAudioProcessor processor;
};
} // namespace

TEST_F (ChangeTracking, MarksOnlyChangesTheUserCanSee)
{
    // Many pairs lie on either side of what a display can show: at one decimal -18.04 still reads
    // -18.0, while -18.06 reads -18.1. The outputHpf values 3 and 9 count as equal but 0 and 10 do
    // not; scHpf has no such band, as 0 to 1 marks. bypassOn moves over its full range without
    // marking, because it is not part of the comparison.
    const VisibleChange cases[] = {
        { "threshold", -18.0f, -18.04f, false },
        { "threshold", -18.0f, -18.06f, true },
        { "inputGain", 0.0f, 0.04f, false },
        { "inputGain", 0.0f, 0.1f, true },
        { "outputGain", -6.0f, -6.02f, false },
        { "outputGain", -6.0f, -6.1f, true },
        { "releaseMs", 100.0f, 100.4f, false },
        { "releaseMs", 100.0f, 102.0f, true },
        { "depth", 1.0f, 1.004f, false },
        { "depth", 1.0f, 1.01f, true },
        { "tilt", 0.0f, -0.01f, true },
        { "clarity", 2.0f, 2.01f, true },
        { "mix", 1.0f, 0.996f, false },
        { "mix", 1.0f, 0.98f, true },
        { "drive", 0.5f, 0.504f, false },
        { "drive", 0.5f, 0.52f, true },
        { "detail", 2.0f, 2.004f, false },
        { "detail", 2.0f, 2.1f, true },
        { "outputHpf", 3.0f, 9.0f, false },
        { "outputHpf", 0.0f, 10.0f, true },
        { "outputLpf", 20001.0f, 20000.7f, false },
        { "outputLpf", 20001.0f, 19000.0f, true },
        { "scHpf", 0.0f, 1.0f, true },
        { "scHpf", 20.0f, 20.0f, false },
        { "safeMode", 1.0f, 2.0f, true },
        { "autoRelease", 0.0f, 1.0f, true },
        { "trafoOn", 1.0f, 0.0f, true },
        { "dualMono", 0.0f, 1.0f, true },
        { "autoGainOn", 0.0f, 1.0f, true },
        { "detectorPeak", 1.0f, 0.0f, true },
        { "kneeHard", 0.0f, 1.0f, true },
        { "mode", 0.0f, 3.0f, true },
        { "bypassOn", 0.0f, 1.0f, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (marksChange (c), c.marks) << c.id << " from " << c.baseline << " to " << c.moved;
}

TEST_F (ChangeTracking, ReturningToTheBaselineClearsTheFlag)
{
    setPlain (processor, "threshold", -12.0f);
    setPlain (processor, "mix", 0.5f);
    EXPECT_TRUE (processor.isSlotDirty (0));

    setPlain (processor, "threshold", -18.0f);
    // The flag covers all tracked parameters together: threshold is back at its baseline, but mix
    // still differs.
    EXPECT_TRUE (processor.isSlotDirty (0));
    setPlain (processor, "mix", 1.0f);
    EXPECT_FALSE (processor.isSlotDirty (0));
}

TEST_F (ChangeTracking, ASlotWithoutBaselineIsNeverMarked)
{
    // The fixture's own processor already has a baseline, so a new one is needed.
    TOLVAudioProcessor fresh;
    EXPECT_FALSE (fresh.hasSlotBase (0));
    setPlain (fresh, "threshold", -3.0f);
    EXPECT_FALSE (fresh.isSlotDirty (0));
    // An explicit recompute has no baseline to compare with either, and must not mark the slot.
    fresh.recomputeSlotDirty (0);
    EXPECT_FALSE (fresh.isSlotDirty (0));
}

TEST_F (ChangeTracking, TheHoldLeavesTheFlagAloneUntilTheNextTick)
{
    // The hold has to outlast the check below. It is ended by hand further down, not by running
    // out.
    processor.setTrackingHold (5000);
    EXPECT_TRUE (processor.isTrackingHeld());
    setPlain (processor, "threshold", -3.0f);
    EXPECT_FALSE (processor.isSlotDirty (0));

    processor.clearTrackingHold();
    EXPECT_FALSE (processor.isTrackingHeld());
    pumpMessages (100);
    EXPECT_TRUE (processor.isSlotDirty (0));
}

TEST_F (ChangeTracking, TheNextTickCorrectsWhatTheFastPathMissed)
{
    // A baseline rewritten behind the listener's back is caught by the poller.
    setPlain (processor, "threshold", -3.0f);
    processor.captureSlotBase (0);
    EXPECT_FALSE (processor.isSlotDirty (0));

    std::vector<float> values;
    processor.getSlotBaseValues (0, values);
    // Entry 2 is the threshold. Its baseline moves to the bottom of the range while the live value
    // stays at -3.
    values[2] = 0.0f;
    processor.assignSlotInfo (0, "Factory/Default", false, true, values);
    // The flag is now out of date: the values differ, but no parameter moved, so nothing has
    // compared them yet.
    EXPECT_FALSE (processor.isSlotDirty (0));

    // bypassOn cannot mark the slot itself, so a mark after this can only come from the poller
    // finding the threshold difference.
    setPlain (processor, "bypassOn", 1.0f); // any change wakes the poller
    pumpMessages (100);
    EXPECT_TRUE (processor.isSlotDirty (0));
}

TEST_F (ChangeTracking, SendsOneChangeMessageWhenTheFlagFlips)
{
    ChangeCounter counter;
    processor.addChangeListener (&counter);
    // Messages still waiting from the setup are delivered first, so that they don't count below.
    pumpMessages (60);
    counter.count = 0;

    setPlain (processor, "threshold", -3.0f);
    // The flag flips on the first move and stays set on this one, which makes one message for
    // both.
    setPlain (processor, "threshold", -4.0f);
    pumpMessages (100);
    EXPECT_EQ (counter.count, 1);

    setPlain (processor, "threshold", -5.0f); // still changed: no message
    pumpMessages (100);
    EXPECT_EQ (counter.count, 1);
    // The counter lives on this function's stack and the processor outlives it, so it must be
    // taken off the list before the end.
    processor.removeChangeListener (&counter);
}

TEST_F (ChangeTracking, ParsesBaselineTextLeniently)
{
    processor.parseSlotBase (1, "junk");
    EXPECT_FALSE (processor.hasSlotBase (1));

    processor.setSlotBaseText (1, "inputGain=2;foo=1");
    EXPECT_TRUE (processor.hasSlotBase (1));
    // The stored text stays as it was given, although the value read from it is limited from 2 to
    // 1 and foo is ignored.
    EXPECT_EQ (processor.getSlotBaseText (1), "inputGain=2;foo=1");
    EXPECT_EQ (processor.getSlotBaseValue (1, 0), 1.0f);
    for (int i = 1; i < TrackedParameters::count; ++i)
        EXPECT_EQ (processor.getSlotBaseValue (1, i), 0.0f) << i;
    // An index past the last entry, 20, has to give what that entry gives.
    EXPECT_EQ (processor.getSlotBaseValue (1, 99), processor.getSlotBaseValue (1, 20));

    // A wrong size and a stray value, both of which the call has to replace even when the baseline
    // text is empty.
    std::vector<float> values { 9.0f };
    processor.setSlotBaseText (1, "");
    processor.getSlotBaseValues (1, values);
    EXPECT_EQ (values, std::vector<float> ((size_t) TrackedParameters::count, 0.0f));
}

TEST_F (ChangeTracking, CapturesTheLiveValuesAsTheActiveSlotsBaseline)
{
    setPlain (processor, "threshold", -30.0f);
    processor.captureSlotBase (0);
    EXPECT_FALSE (processor.isSlotDirty (0));
    EXPECT_FALSE (processor.isTrackingHeld());

    const auto text = processor.getSlotBaseText (0);
    // The text holds normalised values, not plain ones: the threshold of -30 appears as 0.25.
    EXPECT_TRUE (text.startsWith ("inputGain=0.500000000;outputGain=0.500000000;threshold=0.250000000;")) << text;
    EXPECT_FLOAT_EQ (processor.getSlotBaseValue (0, 2), 0.25f);
}

TEST_F (ChangeTracking, AnInactiveSlotTakesItsBaselineFromItsOwnSnapshot)
{
    // B holds the settings of construction; the live ones differ.
    setPlain (processor, "threshold", -30.0f);
    processor.ensureSlotBase (1);

    ASSERT_TRUE (processor.hasSlotBase (1));
    // The result must match the threshold of -18 in the snapshot; a capture of the live values
    // would give the one for -30.
    EXPECT_FLOAT_EQ (processor.getSlotBaseValue (1, 2), parameterOf (processor, "threshold").convertTo0to1 (-18.0f));
}

TEST_F (ChangeTracking, EnsuringABaselineKeepsOneThatExists)
{
    // This differs from the live threshold, so a needless capture would show in the value read
    // back.
    processor.setSlotBaseText (0, "threshold=0.1");
    processor.ensureSlotBase (0);
    EXPECT_FLOAT_EQ (processor.getSlotBaseValue (0, 2), 0.1f);

    // A stored text without tracked ids is replaced by a capture.
    processor.setSlotBaseText (0, "foo=1");
    processor.ensureSlotBase (0);
    EXPECT_TRUE (processor.hasSlotBase (0));
    EXPECT_FLOAT_EQ (processor.getSlotBaseValue (0, 2), parameterOf (processor, "threshold").getValue());
}

TEST_F (ChangeTracking, SettingTheFlagFalseClearsTheMask)
{
    setPlain (processor, "threshold", -3.0f);
    ASSERT_TRUE (processor.isSlotDirty (0));
    // The threshold still differs from its baseline here; the call overrules the comparison until
    // the next change.
    processor.setSlotDirty (0, false);
    EXPECT_FALSE (processor.isSlotDirty (0));

    // The next visible change marks the slot again.
    setPlain (processor, "mix", 0.5f);
    EXPECT_TRUE (processor.isSlotDirty (0));
}

TEST_F (ChangeTracking, AnInactiveSlotsBaselineTakesTheDefaultForAParameterItsSnapshotLacks)
{
    // A pasted block may hold only some parameters; the live tree gives the
    // others their defaults when the slot becomes active.
    const auto partial = juce::parseXML ("<PARAMETERS_TOLV filterOffSentinelsVersion=\"1\">"
                                         "<PARAM id=\"mix\" value=\"0.5\"/></PARAMETERS_TOLV>");
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*partial, block);
    ASSERT_TRUE (processor.loadSlotState (1, block));

    // Slot 1 is not active yet, so this reads the snapshot, which names only mix. The values are
    // copied out before the switch, so they can't come from the live tree.
    processor.captureSlotBase (1);
    std::vector<float> base;
    processor.getSlotBaseValues (1, base);

    processor.switchToSlotB();
    // Activating the slot fills the live tree with the same defaults, so a baseline that had put 0
    // for the absent parameters would mark the slot at once.
    EXPECT_FALSE (processor.isSlotDirty (1));
    for (int i = 0; i < TrackedParameters::count; ++i)
        EXPECT_NEAR (base[(size_t) i], parameterOf (processor, TrackedParameters::ids[(size_t) i]).getValue(), 1.0e-6)
            << TrackedParameters::ids[(size_t) i];
}
