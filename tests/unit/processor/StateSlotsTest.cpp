/*
 * Exercises the two settings slots of one processor: switching, exporting, copying, resetting and
 * loading them, and assigning their path, flag and baseline. The active slot's settings are the
 * live parameters, while the other slot is held as a stored snapshot. The tests therefore read the
 * live side directly and the stored side by exporting it. A slot's dirty flag is tied to its
 * baseline, which an unvisited slot lacks and a first switch to it creates. The bypass belongs to
 * neither slot and must come through each of these operations as it was.
 */
#include "ProcessorStateHelpers.h"
#include "rig/MessagePump.h"
#include "rig/TemporaryConfigHome.h"

#include <gtest/gtest.h>

using namespace ProcessorStateHelpers;

namespace
{
class StateSlots : public testing::Test
{
protected:
    // Gives slot A a baseline at the defaults before a test edits anything; slot B deliberately
    // remains without one until it is first visited.
    void SetUp() override { processor.ensureSlotBase (0); }

    /** Slot A with its own settings, B left at the defaults of construction. */
    void giveSlotASettings()
    {
        // These writes go to the live settings, so they reach slot A only while A is active.
        setPlain (processor, "threshold", -30.0f);
        setPlain (processor, "mode", 2.0f);
        setPlain (processor, "outputLpf", 5000.0f);
        processor.uiInfoPanelVisible = true;
    }

    // Turns a slot's exported block back into a tree for inspection. A block that cannot be parsed
    // gives an invalid tree, so the caller's own checks fail instead of a null pointer being
    // followed.
    juce::ValueTree exported (int slot)
    {
        juce::MemoryBlock block;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a tree.
        EXPECT_TRUE (processor.exportSlotState (slot, block));
        auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    }

    // The reverse of exported: packs a tree the way a state block is packed. The tree must be
    // valid, since createXml returns null for an invalid one.
    static juce::MemoryBlock blockForTree (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
        return block;
    }

    TOLVAudioProcessor processor;
};
} // namespace

TEST_F (StateSlots, StartWithBothSlotsAtTheDefaultsAndANeutralPath)
{
    // The fixture's processor already has a baseline for slot A from SetUp, so the state at
    // construction needs an instance of its own.
    TOLVAudioProcessor fresh;
    EXPECT_EQ (fresh.getActiveSlot(), 0);
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ (fresh.getSlotPresetPath (slot), "Factory/Default");
        EXPECT_FALSE (fresh.hasSlotBase (slot));
        EXPECT_FALSE (fresh.isSlotDirty (slot));
    }

    juce::MemoryBlock a, b;
    ASSERT_TRUE (fresh.exportSlotState (0, a));
    ASSERT_TRUE (fresh.exportSlotState (1, b));
    EXPECT_EQ (a, b);
}

TEST_F (StateSlots, SnapshotsCarryThePanelFlagButNeverTheBypassOrTheActiveSlot)
{
    processor.uiInfoPanelVisible = true;
    setPlain (processor, "bypassOn", 1.0f);
    const auto tree = exported (0);

    EXPECT_EQ (tree.getType().toString(), "PARAMETERS_TOLV");
    EXPECT_FALSE (tree.hasProperty ("isStateA"));
    EXPECT_TRUE ((bool) tree.getProperty ("uiInfoPanelVisible"));
    EXPECT_EQ ((int) tree.getProperty ("filterOffSentinelsVersion"), 1);
    EXPECT_FALSE (StateDocuments::paramIn (tree, "bypassOn").isValid());
    // One child for each of the 21 stored parameters. A parameter added to or removed from the
    // slots changes this number.
    EXPECT_EQ (tree.getNumChildren(), 21);

    // The live tree keeps both.
    EXPECT_TRUE ((bool) processor.parameterState.state.getProperty ("isStateA"));
}

TEST_F (StateSlots, SwitchingAwayAndBackRestoresTheSlotExactly)
{
    giveSlotASettings();
    setPlain (processor, "bypassOn", 1.0f);
    const auto slotA = allValues (processor);

    processor.switchToSlotB();
    EXPECT_EQ (processor.getActiveSlot(), 1);
    EXPECT_FALSE ((bool) processor.parameterState.state.getProperty ("isStateA"));
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -18.0f);
    EXPECT_FALSE (processor.uiInfoPanelVisible);
    EXPECT_EQ (plainOf (processor, "bypassOn"), 1.0f);   // the bypass is the instance's
    EXPECT_TRUE (processor.hasSlotBase (1));
    EXPECT_FALSE (processor.isSlotDirty (1));

    setPlain (processor, "depth", 6.0f);
    EXPECT_TRUE (processor.isSlotDirty (1));
    // Turned off while B is active, although A was left with it on. Returning to A must not bring
    // the old value back.
    setPlain (processor, "bypassOn", 0.0f);

    processor.switchToSlotA();
    EXPECT_EQ (processor.getActiveSlot(), 0);
    EXPECT_TRUE ((bool) processor.parameterState.state.getProperty ("isStateA"));
    EXPECT_TRUE (processor.uiInfoPanelVisible);
    auto back = allValues (processor);
    EXPECT_EQ (back["bypassOn"], 0.0f);
    // The bypass was checked on its own just above. Putting A's earlier value in its place lets
    // all other parameters be compared as one map.
    back["bypassOn"] = slotA.at ("bypassOn");
    EXPECT_EQ (back, slotA);

    processor.switchToSlotB();
    EXPECT_FLOAT_EQ (plainOf (processor, "depth"), 6.0f);
    EXPECT_TRUE (processor.isSlotDirty (1));
}

TEST_F (StateSlots, SwitchingToTheActiveSlotDoesNothing)
{
    ChangeCounter counter;
    processor.addChangeListener (&counter);
    // Change messages are delivered later, by the message loop. Those still pending must be
    // handled before the counter is zeroed, or they would be counted against the steps below.
    pumpMessages (60);
    counter.count = 0;

    setPlain (processor, "threshold", -30.0f);
    pumpMessages (60);
    // Taken after the edit's own messages have arrived, so any further count could come only from
    // the switch.
    const auto before = counter.count;
    const auto snapshotBefore = exported (1);

    processor.switchToSlotA();
    pumpMessages (60);
    EXPECT_EQ (counter.count, before);
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -30.0f);
    EXPECT_TRUE (exported (1).isEquivalentTo (snapshotBefore));
    // The counter is a local and is destroyed before the fixture's processor, which must not keep
    // a pointer to it.
    processor.removeChangeListener (&counter);
}

TEST_F (StateSlots, ExportingTheActiveSlotShowsTheLiveSettings)
{
    // No switch follows the edit, so the export has to take A's value from the live settings and
    // not from an older snapshot.
    setPlain (processor, "threshold", -30.0f);
    EXPECT_DOUBLE_EQ (StateDocuments::paramValueIn (exported (0), "threshold"), -30.0);
    EXPECT_DOUBLE_EQ (StateDocuments::paramValueIn (exported (1), "threshold"), -18.0);
}

TEST_F (StateSlots, CopiesSettingsPathFlagAndBaselineInBothDirections)
{
    giveSlotASettings();
    processor.setSlotPresetPath (0, "User/No Such Preset");

    ASSERT_TRUE (processor.copySlot (0, 1));
    EXPECT_EQ (processor.getActiveSlot(), 0);
    EXPECT_DOUBLE_EQ (StateDocuments::paramValueIn (exported (1), "threshold"), -30.0);
    EXPECT_EQ (processor.getSlotPresetPath (1), "Factory/Default"); // no such file
    EXPECT_EQ (processor.isSlotDirty (1), processor.isSlotDirty (0));
    EXPECT_EQ (processor.getSlotBaseText (1), processor.getSlotBaseText (0));

    // Back onto the active slot: the live settings follow.
    processor.switchToSlotB();
    // B received A's baseline with the copy, where threshold is at its default of -18 dB. At -10
    // dB B is therefore dirty, and copying it back must bring both the value and the set flag to
    // A.
    setPlain (processor, "threshold", -10.0f);
    processor.switchToSlotA();
    ASSERT_TRUE (processor.copySlot (1, 0));
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -10.0f);
    EXPECT_TRUE (processor.isSlotDirty (0));
}

TEST_F (StateSlots, CopyingASlotOntoItselfChangesNothing)
{
    giveSlotASettings();
    const auto before = allValues (processor);
    const auto text = processor.getSlotBaseText (0);
    // A copy with the same source and target counts as success, not as a refusal. Indices above 1
    // are limited to 1, so copying 7 to 3 becomes B onto B.
    EXPECT_TRUE (processor.copySlot (0, 0));
    EXPECT_TRUE (processor.copySlot (7, 3)); // both clamp to B
    EXPECT_EQ (allValues (processor), before);
    EXPECT_EQ (processor.getSlotBaseText (0), text);
}

TEST_F (StateSlots, CopyingASlotWithoutBaselineLeavesTheTargetWithout)
{
    // B has not been visited, so it has nothing to compare against. The copy must take away the
    // baseline that SetUp gave A, and with it any reason for A to be dirty.
    ASSERT_FALSE (processor.hasSlotBase (1));
    ASSERT_TRUE (processor.copySlot (1, 0));
    EXPECT_FALSE (processor.hasSlotBase (0));
    EXPECT_FALSE (processor.isSlotDirty (0));
}

TEST_F (StateSlots, ResetsTheActiveSlotToTheDefaultsAsItsNewBaseline)
{
    giveSlotASettings();
    setPlain (processor, "bypassOn", 1.0f);
    processor.setSlotPresetPath (0, "User/Lead");
    ASSERT_TRUE (processor.isSlotDirty (0));

    ASSERT_TRUE (processor.resetSlotToDefault (0));
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -18.0f);
    EXPECT_FLOAT_EQ (plainOf (processor, "outputLpf"), 20001.0f);
    EXPECT_EQ (plainOf (processor, "bypassOn"), 1.0f);
    EXPECT_EQ (processor.getSlotPresetPath (0), "Factory/Default");
    EXPECT_FALSE (processor.isSlotDirty (0));
    EXPECT_TRUE (processor.hasSlotBase (0));
    // Both sides are on the 0 to 1 scale: index 2 of the baseline is threshold, and
    // getDefaultValue returns the normalised default.
    EXPECT_FLOAT_EQ (processor.getSlotBaseValue (0, 2), parameterOf (processor, "threshold").getDefaultValue());
}

TEST_F (StateSlots, ResettingTheInactiveSlotRemovesItsBaseline)
{
    // Visiting B is what gives it a baseline. Without this step the later check that the reset
    // removes it would prove nothing.
    processor.switchToSlotB();
    setPlain (processor, "threshold", -5.0f);
    processor.switchToSlotA();
    ASSERT_TRUE (processor.hasSlotBase (1));
    const auto live = allValues (processor);

    ASSERT_TRUE (processor.resetSlotToDefault (1));
    // Resetting the inactive slot leaves it without a baseline, whereas the active slot gets the
    // defaults as its new one.
    EXPECT_FALSE (processor.hasSlotBase (1));
    EXPECT_EQ (processor.getSlotBaseText (1), "");
    EXPECT_EQ (allValues (processor), live);
    EXPECT_DOUBLE_EQ (StateDocuments::paramValueIn (exported (1), "threshold"), -18.0);
}

TEST_F (StateSlots, RefusesBlocksThatAreNotOurParameterTrees)
{
    giveSlotASettings();
    auto other = exported (0);
    other = other.createCopy();
    // Has the same properties and children as a valid export, so its type name is the only ground
    // for refusing it.
    juce::ValueTree foreign ("SOMETHING_ELSE");
    foreign.copyPropertiesAndChildrenFrom (other, nullptr);

    // Stored numbers that JUCE's reader would wrap or that no float holds.
    const auto withThreshold = [&other] (const char* value) {
        // Copies of a ValueTree share their data, so without createCopy each case would change the
        // tree that the next one starts from.
        auto tree = other.createCopy();
        tree.getChildWithProperty ("id", "threshold").setProperty ("value", value, nullptr);
        return blockForTree (tree);
    };

    // The first exponent is 2^32 + 1 and would wrap to 1, making the value 10; the second is 2^32
    // - 6 and would wrap to -6, making it -0.000001. Both would look like ordinary numbers, so the
    // text itself has to be checked. Trailing text such as " dB" is refused as well.
    const juce::MemoryBlock refused[] = {
        {},
        juce::MemoryBlock ("abc", 3),
        blockForTree (foreign),
        withThreshold ("1e4294967297"),
        withThreshold ("-1e4294967290"),
        withThreshold ("1e99999"),
        withThreshold ("-12 dB"),
    };

    const auto live = allValues (processor);
    const auto snapshotB = exported (1);
    // The check and each way of loading must agree on every block, for the active and the inactive
    // slot alike.
    for (const auto& block : refused)
    {
        EXPECT_FALSE (processor.isCompatibleStateBlock (block));
        EXPECT_FALSE (processor.applyStateBlock (block));
        EXPECT_FALSE (processor.loadSlotState (0, block));
        EXPECT_FALSE (processor.loadSlotState (1, block));
    }
    EXPECT_EQ (allValues (processor), live);
    EXPECT_TRUE (exported (1).isEquivalentTo (snapshotB));
}

TEST_F (StateSlots, LoadsABlockIntoEitherSlot)
{
    auto tree = exported (0);
    StateDocuments::setParamValue (tree, "threshold", -7.0);
    // The block claims that B is active. Loading must drop that claim: it may not appear in B's
    // snapshot, nor change the live property while A is active.
    tree.setProperty ("isStateA", false, nullptr);
    const auto block = blockForTree (tree);

    ASSERT_TRUE (processor.loadSlotState (1, block));
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -18.0f);   // B is not active
    EXPECT_FALSE (exported (1).hasProperty ("isStateA"));

    ASSERT_TRUE (processor.loadSlotState (0, block));
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -7.0f);
    EXPECT_TRUE ((bool) processor.parameterState.state.getProperty ("isStateA"));
}

TEST_F (StateSlots, ABlockWithoutSomeParametersGivesThemTheirDefaults)
{
    // As another instance's clipboard could hand one over: one parameter only.
    setPlain (processor, "drive", 0.5f);
    const auto block = blockForTree (juce::ValueTree::fromXml (
        "<PARAMETERS_TOLV filterOffSentinelsVersion=\"1\"><PARAM id=\"threshold\" value=\"-7\"/></PARAMETERS_TOLV>"));

    // The inactive slot is loaded first and A last, covering both the stored and the live path;
    // the live values checked after the loop belong to A.
    for (int slot : { 1, 0 })
    {
        SCOPED_TRACE (slot);
        ASSERT_TRUE (processor.loadSlotState (slot, block));
        const auto tree = exported (slot);
        ASSERT_TRUE (tree.isValid()) << "the slot is whole and exports";
        EXPECT_EQ (StateDocuments::paramValueIn (tree, "threshold"), -7.0);
        EXPECT_EQ (StateDocuments::paramValueIn (tree, "drive"), 0.0);
        EXPECT_EQ (StateDocuments::paramValueIn (tree, "outputLpf"), 20001.0);
    }
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -7.0f);
    EXPECT_FLOAT_EQ (plainOf (processor, "drive"), 0.0f);

    // Switching shows that the filled-up snapshot in B can also be made live.
    processor.switchToSlotB();
    EXPECT_EQ (processor.getActiveSlot(), 1);
    EXPECT_FLOAT_EQ (plainOf (processor, "threshold"), -7.0f);
}

TEST_F (StateSlots, ApplyingAnOlderTreeMigratesItsFilterValues)
{
    auto tree = exported (0);
    // Without the version property the tree counts as an older one, in which 10 and 20000 stood
    // for filters that are off. They become 0 and 20001.
    tree.removeProperty ("filterOffSentinelsVersion", nullptr);
    StateDocuments::setParamValue (tree, "outputHpf", 10.0);
    StateDocuments::setParamValue (tree, "outputLpf", 20000.0);

    ASSERT_TRUE (processor.applyStateBlock (blockForTree (tree)));
    EXPECT_EQ (plainOf (processor, "outputHpf"), 0.0f);
    EXPECT_EQ (plainOf (processor, "outputLpf"), 20001.0f);
}

TEST (StateSlotPaths, APathWithoutFileFallsBackToTheDefaultPreset)
{
    // Declared before the processor, so the temporary home is in place when the processor is
    // constructed and is removed only after it is gone.
    const TemporaryConfigHome home;
    TOLVAudioProcessor processor;
    const std::vector<float> none;

    processor.assignSlotInfo (1, "  Factory/Default  ", false, false, none);
    EXPECT_EQ (processor.getSlotPresetPath (1), "Factory/Default");
    processor.assignSlotInfo (1, "", false, false, none);
    EXPECT_EQ (processor.getSlotPresetPath (1), "Factory/Default");
    processor.assignSlotInfo (1, "User/Missing", false, false, none);
    EXPECT_EQ (processor.getSlotPresetPath (1), "Factory/Default");

    // With the default preset's file gone as well, there is no file left to fall back to, and the
    // path becomes the bare name without a folder.
    ASSERT_TRUE (home.presetRoot().getChildFile ("Factory/Default.qel").deleteFile());
    processor.assignSlotInfo (1, "User/Missing", false, false, none);
    EXPECT_EQ (processor.getSlotPresetPath (1), "Default");
}

TEST (StateSlotPaths, AssignsTheFlagAndALimitedBaseline)
{
    TOLVAudioProcessor processor;
    // Values are limited to the range 0 to 1: 2.0 becomes 1 and -1.0 becomes 0, while 0.25 is
    // kept. The list may be short; index 20 was not supplied and reads as 0.
    processor.assignSlotInfo (1, "Factory/Default", true, true, { 2.0f, -1.0f, 0.25f });
    EXPECT_TRUE (processor.isSlotDirty (1));
    EXPECT_TRUE (processor.hasSlotBase (1));
    EXPECT_EQ (processor.getSlotBaseValue (1, 0), 1.0f);
    EXPECT_EQ (processor.getSlotBaseValue (1, 1), 0.0f);
    EXPECT_EQ (processor.getSlotBaseValue (1, 2), 0.25f);
    EXPECT_EQ (processor.getSlotBaseValue (1, 20), 0.0f);

    // Assigning without a baseline must remove the one set above, not leave it behind.
    processor.assignSlotInfo (1, "Factory/Default", false, false, {});
    EXPECT_FALSE (processor.isSlotDirty (1));
    EXPECT_FALSE (processor.hasSlotBase (1));
}
