/*
 * Checks how a processor writes its whole state to a document or binary block and how it reads one
 * back. Most tests save from the fixture's processor, alter attributes or slot trees in the
 * document, and restore it into a second processor, so nothing can pass merely because the value
 * was already live. They then look at the active slot, the live settings, and each slot's path,
 * dirty flag and baseline. Some restore repeatedly into one instance, to show which values a
 * missing attribute leaves alone and which it resets.
 */
#include "ProcessorStateHelpers.h"

#include <gtest/gtest.h>

using namespace ProcessorStateHelpers;
using namespace StateDocuments;

namespace
{
class SavedState : public testing::Test
{
protected:
    // Slot A gets its baseline while still at the construction defaults, so later edits in a test
    // count as changes against those defaults.
    void SetUp() override { processor.ensureSlotBase (0); }

    /** A saved document whose slot A has threshold -30 dB and slot B -6 dB. */
    std::unique_ptr<juce::XmlElement> documentWithTwoSettings()
    {
        // setPlain writes the live settings, so the slot must be active first. B is edited before
        // A so that the document is saved with A active and B's -6 dB held only in its stored
        // tree.
        processor.switchToSlotB();
        setPlain (processor, "threshold", -6.0f);
        processor.switchToSlotA();
        setPlain (processor, "threshold", -30.0f);
        return savedDocument (processor);
    }

    // Baselines hold values on the parameter's 0 to 1 scale, so a plain value such as -30 dB must
    // be converted before it is compared or written into one.
    float normalised (const char* id, float plain) { return parameterOf (processor, id).convertTo0to1 (plain); }

    TOLVAudioProcessor processor;
};
} // namespace

TEST_F (SavedState, WritesTheAttributesAndSlotsInTheirOrder)
{
    processor.setSlotPresetPath (1, "User/Lead");
    // Only slot A is edited: its flag becomes 1 against the baseline from SetUp, while B keeps the
    // default threshold of -18 dB and a flag of 0.
    setPlain (processor, "threshold", -30.0f);
    processor.uiShortcutsEnabled = false;
    setPlain (processor, "bypassOn", 1.0f);

    const auto document = savedDocument (processor);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "TolvState");

    const char* names[] = { "isStateA", "uiShortcutsEnabled", "globalBypassOn", "presetAPath", "presetBPath",
                            "presetA", "presetB", "dirtyA", "dirtyB", "baseA", "baseB" };
    // Nine values face eleven names. The two baseline texts are checked after the loop, and the i
    // < 9 test keeps the index inside this array.
    const char* values[] = { "1", "0", "1", "Factory/Default", "User/Lead", "Factory/Default", "User/Lead", "1", "0" };
    ASSERT_EQ (document->getNumAttributes(), 11);
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ (document->getAttributeName (i), names[i]);
        if (i < 9)
        {
            EXPECT_EQ (document->getAttributeValue (i), values[i]) << names[i];
        }
    }
    EXPECT_EQ (document->getStringAttribute ("baseA"), processor.getSlotBaseText (0));
    EXPECT_EQ (document->getStringAttribute ("baseB"), "");

    ASSERT_EQ (document->getNumChildElements(), 2);
    EXPECT_EQ (document->getChildElement (0)->getTagName(), "STATE_A");
    EXPECT_EQ (document->getChildElement (1)->getTagName(), "STATE_B");
    EXPECT_DOUBLE_EQ (paramValueIn (slotTreeOf (*document, "A"), "threshold"), -30.0);
    EXPECT_DOUBLE_EQ (paramValueIn (slotTreeOf (*document, "B"), "threshold"), -18.0);
}

TEST_F (SavedState, ComesBackWithSlotBActive)
{
    auto document = documentWithTwoSettings();
    processor.switchToSlotB();
    // B now differs from its baseline in both threshold and mix, which is why its flag must still
    // be set after the restore.
    setPlain (processor, "mix", 0.5f);
    processor.setSlotPresetPath (1, "User/Lead");
    const auto saved = savedBlock (processor);

    TOLVAudioProcessor restored;
    restoreBlock (restored, saved);
    EXPECT_EQ (restored.getActiveSlot(), 1);
    EXPECT_EQ (allValues (restored), allValues (processor));
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ (restored.isSlotDirty (slot), processor.isSlotDirty (slot)) << slot;
        EXPECT_EQ (restored.getSlotPresetPath (slot), processor.getSlotPresetPath (slot)) << slot;
        EXPECT_EQ (restored.getSlotBaseText (slot), processor.getSlotBaseText (slot)) << slot;
    }
    EXPECT_TRUE (restored.isSlotDirty (1));
    // Saving the restored instance must give the same bytes, which also covers stored values that
    // the checks above do not name.
    EXPECT_EQ (savedBlock (restored), saved);

    // allValues sees the live settings only, so A's stored threshold can be checked this way only
    // after switching to it.
    restored.switchToSlotA();
    EXPECT_FLOAT_EQ (plainOf (restored, "threshold"), -30.0f);
}

TEST_F (SavedState, MakesSlotBActiveWhenTheDocumentSaysSo)
{
    auto document = documentWithTwoSettings();
    // The document was saved with A active and only this attribute changes, so the -6 dB expected
    // below must come from the STATE_B tree.
    document->setAttribute ("isStateA", "0");

    TOLVAudioProcessor restored;
    restoreDocument (restored, *document);
    EXPECT_EQ (restored.getActiveSlot(), 1);
    EXPECT_FLOAT_EQ (plainOf (restored, "threshold"), -6.0f);
    EXPECT_FALSE ((bool) restored.parameterState.state.getProperty ("isStateA"));
}

TEST_F (SavedState, ASingleValidSlotFillsBothAndBecomesActive)
{
    auto document = documentWithTwoSettings();
    document->removeChildElement (document->getChildByName ("STATE_A"), true);
    // The attribute names the slot that was just removed. The surviving slot must win: B becomes
    // active, and its settings and path are used for A as well.
    document->setAttribute ("isStateA", "1");
    document->setAttribute ("presetBPath", "User/Lead");

    TOLVAudioProcessor restored;
    restoreDocument (restored, *document);
    EXPECT_EQ (restored.getActiveSlot(), 1);
    EXPECT_FLOAT_EQ (plainOf (restored, "threshold"), -6.0f);
    EXPECT_EQ (restored.getSlotPresetPath (0), "User/Lead");

    restored.switchToSlotA();
    EXPECT_FLOAT_EQ (plainOf (restored, "threshold"), -6.0f);
}

TEST_F (SavedState, ReadsBaselinesStrictly)
{
    // accepted tells whether the text is usable as a whole. An unknown name, a repeated name or a
    // value that is no number rejects it, and the baseline is then taken from the slot's own
    // settings, 0.5 for inputGain. "inputGain=7" is accepted but limited to the top of the scale,
    // 1.0.
    struct Case { const char* baseA; bool accepted; float inputGainBase; };
    const Case cases[] = {
        { "inputGain=abc", false, 0.5f },
        { "inputGain=0.5;inputGain=0.6", false, 0.5f },
        { "foo=1", false, 0.5f },
        { "inputGain=7", true, 1.0f },
        { "", false, 0.5f },
    };

    auto document = documentWithTwoSettings();
    document->setAttribute ("dirtyA", "1");
    document->setAttribute ("isStateA", "0"); // A inactive: its flag comes from the document

    for (const auto& c : cases)
    {
        document->setAttribute ("baseA", c.baseA);
        TOLVAudioProcessor restored;
        restoreDocument (restored, *document);

        // The document says dirty in each case, but that is believed only together with an
        // accepted baseline; a rejected one leaves the slot unchanged.
        EXPECT_EQ (restored.isSlotDirty (0), c.accepted) << c.baseA;
        ASSERT_TRUE (restored.hasSlotBase (0));
        // Baseline values are addressed by parameter index: 0 is inputGain and 2 is threshold.
        EXPECT_FLOAT_EQ (restored.getSlotBaseValue (0, 0), c.inputGainBase) << c.baseA;
        // Every other baseline is the slot's own value.
        EXPECT_FLOAT_EQ (restored.getSlotBaseValue (0, 2), normalised ("threshold", -30.0f)) << c.baseA;
        EXPECT_TRUE (restored.getSlotBaseText (0).startsWith ("inputGain=")) << c.baseA;
    }
}

TEST_F (SavedState, RecomputesTheActiveSlotsFlagAndClearsUnchangedSlots)
{
    auto document = documentWithTwoSettings();
    // The baseline of -12 dB matches neither slot, as A holds -30 dB and B -6 dB. Both flags are
    // saved as 0, so only a recomputed flag can come back set.
    const auto baseline = "threshold=" + juce::String (normalised ("threshold", -12.0f));
    document->setAttribute ("baseA", baseline);
    document->setAttribute ("baseB", baseline);
    document->setAttribute ("dirtyA", "0");   // but its settings differ from its baseline
    document->setAttribute ("dirtyB", "0");

    TOLVAudioProcessor restored;
    restoreDocument (restored, *document);
    EXPECT_TRUE (restored.isSlotDirty (0));   // the active slot follows what is live
    EXPECT_FALSE (restored.isSlotDirty (1));  // the other one is restored as saved

    // Settings that match the baseline are not changed, whatever the flag said.
    document->setAttribute ("baseA", "threshold=" + juce::String (normalised ("threshold", -30.0f)));
    document->setAttribute ("dirtyA", "1");
    restoreDocument (restored, *document);
    EXPECT_FALSE (restored.isSlotDirty (0));
}

TEST_F (SavedState, TakesTheOlderPathAttributeWhenTheNewOneIsMissing)
{
    auto document = documentWithTwoSettings();
    // Slot A keeps only the older presetA, which must be used. Slot B loses both attributes and
    // falls back to the default path.
    document->removeAttribute ("presetAPath");
    document->setAttribute ("presetA", "User/Lead");
    document->removeAttribute ("presetBPath");
    document->removeAttribute ("presetB");

    TOLVAudioProcessor restored;
    restoreDocument (restored, *document);
    EXPECT_EQ (restored.getSlotPresetPath (0), "User/Lead");
    EXPECT_EQ (restored.getSlotPresetPath (1), "Factory/Default");
}

TEST_F (SavedState, KeepsTheDefaultPathWhenAStoredPathIsNotOneOfOurs)
{
    // Length decides between the two User paths: 205 characters in all are kept, 5005 are not. The
    // two deeply nested paths have 40,001 and 80,001 characters and must give the default without
    // failing.
    const struct
    {
        juce::String stored;
        juce::String restored;
    } cases[] = {
        { "User/Lead", "User/Lead" },
        { "User/" + juce::String::repeatedString ("x", 200), "User/" + juce::String::repeatedString ("x", 200) },
        { juce::String::repeatedString ("a/", 20000) + "b", "Factory/Default" },
        { juce::String::repeatedString ("a\\", 40000) + "b", "Factory/Default" },
        { "User/" + juce::String::repeatedString ("x", 5000), "Factory/Default" },
    };

    for (const auto& c : cases)
    {
        auto document = documentWithTwoSettings();
        document->setAttribute ("presetAPath", c.stored);
        // Slot B receives the same text through the older attribute, so both ways of reading a
        // path are held to the same rule.
        document->setAttribute ("presetB", c.stored);
        document->removeAttribute ("presetBPath");

        TOLVAudioProcessor restored;
        restoreDocument (restored, *document);
        // Compared as flags: a failure must not print a path of 80,000 characters.
        EXPECT_TRUE (restored.getSlotPresetPath (0) == c.restored) << c.stored.substring (0, 40);
        EXPECT_TRUE (restored.getSlotPresetPath (1) == c.restored) << c.stored.substring (0, 40);
        EXPECT_TRUE (restored.copySlot (0, 1));
    }
}

TEST_F (SavedState, MigratesOlderSlotTrees)
{
    auto document = documentWithTwoSettings();
    makeSlotsOlder (*document);

    TOLVAudioProcessor restored;
    restoreDocument (restored, *document);
    EXPECT_EQ (plainOf (restored, "outputHpf"), 0.0f);
    EXPECT_EQ (plainOf (restored, "outputLpf"), 20001.0f);

    // Slot B is never active in the restored instance, so saving again is how its tree is shown to
    // be migrated and stamped with the version.
    const auto resaved = savedDocument (restored);
    EXPECT_DOUBLE_EQ (paramValueIn (slotTreeOf (*resaved, "B"), "outputHpf"), 0.0);
    EXPECT_EQ ((int) slotTreeOf (*resaved, "B").getProperty ("filterOffSentinelsVersion"), 1);
}

TEST_F (SavedState, ChangesTheBypassOnlyThroughItsOwnAttribute)
{
    auto document = documentWithTwoSettings();
    auto tree = slotTreeOf (*document, "A");
    // A slot tree that carries a bypass value of its own must not switch the bypass on; the
    // restored instance stays at 0.
    tree.appendChild (juce::ValueTree ("PARAM", { { "id", "bypassOn" }, { "value", 1.0 } }), nullptr);
    setSlotTree (*document, "A", tree);
    document->removeAttribute ("globalBypassOn");

    TOLVAudioProcessor restored;
    restoreDocument (restored, *document);
    EXPECT_EQ (plainOf (restored, "bypassOn"), 0.0f);

    setPlain (restored, "bypassOn", 1.0f);
    restoreDocument (restored, *document);     // absent: the bypass stays
    EXPECT_EQ (plainOf (restored, "bypassOn"), 1.0f);

    document->setAttribute ("globalBypassOn", "0");
    restoreDocument (restored, *document);
    EXPECT_EQ (plainOf (restored, "bypassOn"), 0.0f);
}

TEST_F (SavedState, RestoresTheShortcutSwitchAndThePanelFlag)
{
    // Set while A is active, the flag becomes part of A's settings and must survive the helper's
    // switch to B and back before it is saved.
    processor.uiInfoPanelVisible = true;
    auto document = documentWithTwoSettings();
    document->setAttribute ("uiShortcutsEnabled", "0");

    TOLVAudioProcessor restored;
    restoreDocument (restored, *document);
    EXPECT_FALSE (restored.uiShortcutsEnabled);
    EXPECT_TRUE (restored.uiInfoPanelVisible);

    // Unlike the bypass, a missing shortcut attribute does not keep the current value: the switch
    // goes from off back to on.
    document->removeAttribute ("uiShortcutsEnabled");
    restoreDocument (restored, *document);
    EXPECT_TRUE (restored.uiShortcutsEnabled);
}

TEST_F (SavedState, LeavesTheV3ToggleAsItIs)
{
    const auto saved = savedBlock (processor);
    TOLVAudioProcessor restored;
    restored.setV3Enabled (true);
    restoreBlock (restored, saved);
    EXPECT_TRUE (restored.isV3Enabled());
}

TEST_F (SavedState, IgnoresBlobsItDoesNotRecognise)
{
    // Moves the state away from the defaults, so that a blob which reset the processor would be
    // noticed too.
    setPlain (processor, "threshold", -30.0f);
    const auto before = savedBlock (processor);

    juce::XmlElement otherRoot ("PARAMETERS_TOLV");
    // Three bytes that are no document, a well-formed block whose root is not TolvState, and an
    // empty block.
    const juce::MemoryBlock blobs[] = {
        juce::MemoryBlock ("abc", 3),
        blockOf (otherRoot),
        {},
    };
    for (const auto& blob : blobs)
    {
        restoreBlock (processor, blob);
        EXPECT_EQ (savedBlock (processor), before);
    }
    // A null pointer with a positive size and real data with a negative size must both be turned
    // away with the state untouched.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (before.getData(), -5);
    EXPECT_EQ (savedBlock (processor), before);
}
