/*
 * Saves and restores the plug-in's state through the host's interface and checks that valid state
 * comes back exactly and that damaged state changes nothing. The plug-in's own XML document sits
 * inside the host's state: savedDocument() unwraps it, the StateDocuments helpers edit it, and
 * restore() wraps it again and hands it to an instance. All but the last test start from
 * documentWithTwoSlots(). Results are compared as saved text, as slot trees and as live parameter
 * values.
 */
#include "HostedTolv.h"
#include "support/StateDocuments.h"

using namespace StateDocuments;

namespace
{
/** What JUCE's VST3 host stores: <VST3PluginState> whose "IComponent" child holds
    the plug-in's own blob (plus JUCE's private trailer) in JUCE's base 64. */
juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
{
    // Stays empty when the outer XML cannot be read or has no "IComponent" child.
    juce::MemoryBlock component;
    if (auto head = documentOf (hostState))
        if (auto* child = head->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());
    return component;
}

// Swaps only the "IComponent" text and keeps the rest of the wrapper, so the host side still
// recognises the state. hostState must be readable and contain that child, since both pointers are
// used unchecked.
juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& component)
{
    auto head = documentOf (hostState);
    auto* child = head->getChildByName ("IComponent");
    // The old text has to go first, or the new base 64 would be appended to it.
    child->deleteAllTextElements();
    child->addTextElement (component.toBase64Encoding());
    return blockOf (*head);
}

// The helpers take the instance as an argument, because the tests also save from and restore into
// a second and a third one beside the fixture's.
class HostedState : public HostedTolv
{
protected:
    juce::MemoryBlock hostState (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
        return state;
    }

    /** The "TolvState" document the plug-in handed to the host. */
    std::unique_ptr<juce::XmlElement> savedDocument (juce::AudioPluginInstance& instance)
    {
        return documentOf (componentStateOf (hostState (instance)));
    }

    // Takes the wrapper from the target's current state, so only the plug-in's own part is
    // replaced. ownBlob may be any bytes at all, which the tests with malformed states rely on.
    void restore (juce::AudioPluginInstance& instance, const juce::MemoryBlock& ownBlob)
    {
        const auto state = withComponentState (hostState (instance), ownBlob);
        instance.setStateInformation (state.getData(), (int) state.getSize());
    }

    void restore (juce::AudioPluginInstance& instance, const juce::XmlElement& document)
    {
        restore (instance, blockOf (document));
    }

    // Uses the same bundle, rate and block size as a plain load. The result may be null after a
    // failure, so callers assert on it before use.
    std::unique_ptr<juce::AudioPluginInstance> loadAnother()
    {
        juce::String error;
        auto instance = hostkit::loadVst3 (juce::File (TOLV_VST3_BUNDLE), sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    // name must exist, since the result of the lookup is used unchecked.
    static juce::String shown (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        return hostkit::findParameter (instance, name)->getCurrentValueAsText();
    }

    /** Our own bypass: the first parameter (the client's "Bypass" is the last). */
    static juce::AudioProcessorParameter& ownBypass (juce::AudioPluginInstance& instance)
    {
        return *instance.getParameters()[0];
    }

    // Holds the normalised values in the host's order, both bypass parameters included, so
    // comparing two of these vectors is an exact comparison of all live settings.
    static std::vector<float> parameterValues (juce::AudioPluginInstance& instance)
    {
        std::vector<float> values;
        for (auto* p : instance.getParameters())
            values.push_back (p->getValue());
        return values;
    }

    /** A document whose slot A has threshold -30 dB and slot B -6 dB with the
        sidechain high-pass at 100 Hz, both slots with a baseline. */
    std::unique_ptr<juce::XmlElement> documentWithTwoSlots()
    {
        // Set on the live instance, so the value ends up in slot A of the save below. On the scale
        // of -40 to 0 dB, -30 dB is 0.25, the same number as in both baselines.
        hostkit::setParameterFromText (*plugin, "Threshold", "-30");
        auto document = savedDocument (*plugin);
        // A ValueTree is a reference to shared data, so without createCopy() the edits meant for B
        // would change the tree of A as well.
        auto slotB = slotTreeOf (*document, "A").createCopy();
        setParamValue (slotB, "threshold", -6.0);
        // The stored number is not in hertz: 91 reads as 100 Hz once it is restored.
        setParamValue (slotB, "scHpf", 91.0);
        setSlotTree (*document, "B", slotB);
        document->setAttribute ("baseA", "threshold=0.25");
        document->setAttribute ("baseB", "threshold=0.25");
        return document;
    }

    /** The document as the instance writes it, as text, to compare two saves. */
    juce::String savedText (juce::AudioPluginInstance& instance)
    {
        return savedDocument (instance)->toString();
    }
};

// Compares slots by their decoded tree, so a failure shows readable XML instead of encoded text.
juce::String slotXmlText (const juce::XmlElement& document, const juce::String& letter)
{
    return slotTreeOf (document, letter).toXmlString();
}
} // namespace

TEST_F (HostedState, RestoresEveryPartOfTheStateExactly)
{
    auto document = documentWithTwoSlots();
    // Makes B the live slot, so the parameters of the restored instance have to come from B and
    // not from A.
    document->setAttribute ("isStateA", "0");
    document->setAttribute ("uiShortcutsEnabled", "0");
    document->setAttribute ("globalBypassOn", "1");
    document->setAttribute ("presetAPath", "User/Lead");
    document->setAttribute ("presetBPath", "Factory/Punch");
    document->setAttribute ("dirtyA", "1");
    document->setAttribute ("dirtyB", "1");

    // A new instance cannot pass by still holding values from before, as the first one could.
    auto second = loadAnother();
    ASSERT_NE (second, nullptr);
    restore (*second, *document);

    // B is live, with the bypass on.
    EXPECT_EQ (shown (*second, "Threshold"), "-6.00 dB");
    EXPECT_EQ (shown (*second, "Sidechain HPF"), "100 Hz");
    EXPECT_EQ (ownBypass (*second).getValue(), 1.0f);

    const auto saved = savedDocument (*second);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("isStateA"), "0");
    EXPECT_EQ (saved->getStringAttribute ("uiShortcutsEnabled"), "0");
    EXPECT_EQ (saved->getStringAttribute ("globalBypassOn"), "1");
    EXPECT_EQ (saved->getStringAttribute ("presetAPath"), "User/Lead");
    // The document set only presetAPath and presetBPath; the save writes each path under the
    // shorter name as well.
    EXPECT_EQ (saved->getStringAttribute ("presetA"), "User/Lead");
    EXPECT_EQ (saved->getStringAttribute ("presetBPath"), "Factory/Punch");
    EXPECT_EQ (saved->getStringAttribute ("presetB"), "Factory/Punch");
    EXPECT_EQ (saved->getStringAttribute ("dirtyA"), "1");  // as saved: A is not live
    EXPECT_EQ (saved->getStringAttribute ("dirtyB"), "1");  // -6 dB against a baseline of -30 dB
    // The baselines handed in named the threshold alone. The save writes the full list with nine
    // decimals, keeps 0.25 for the threshold and fills in the rest, such as 0.5 for inputGain,
    // which is its default.
    for (auto* base : { "baseA", "baseB" })
    {
        const auto text = saved->getStringAttribute (base);
        EXPECT_TRUE (text.startsWith ("inputGain=0.500000000;outputGain=0.500000000;threshold=0.250000000;")) << text;
        EXPECT_TRUE (text.endsWith (";mode=0.000000000;")) << text;
    }
    EXPECT_EQ (slotXmlText (*saved, "A"), slotXmlText (*document, "A"));
    EXPECT_EQ (slotXmlText (*saved, "B"), slotXmlText (*document, "B"));

    // And a third instance restored from the second saves exactly the same.
    auto third = loadAnother();
    ASSERT_NE (third, nullptr);
    restore (*third, blockOf (*saved));
    // Text and values are compared exactly, so even a small rounding drift from one save to the
    // next would show.
    EXPECT_EQ (savedText (*third), saved->toString());
    EXPECT_EQ (parameterValues (*third), parameterValues (*second));
}

TEST_F (HostedState, ASavedActiveSlotIsTheLiveSettings)
{
    // The mix and the bypass are changed after the restore and no slot is stored by hand, so the
    // save itself has to bring the live values into slot A.
    restore (*plugin, *documentWithTwoSlots());
    hostkit::setParameterFromText (*plugin, "Global Mix", "40%");
    ownBypass (*plugin).setValueNotifyingHost (1.0f);

    const auto saved = savedDocument (*plugin);
    EXPECT_FLOAT_EQ ((float) paramValueIn (slotTreeOf (*saved, "A"), "mix"), 0.4f);
    // The bypass belongs to neither slot; it is kept once for the whole document in
    // globalBypassOn.
    EXPECT_FALSE (paramIn (slotTreeOf (*saved, "A"), "bypassOn").isValid());
    EXPECT_EQ (saved->getStringAttribute ("globalBypassOn"), "1");
    EXPECT_EQ (saved->getStringAttribute ("dirtyA"), "1"); // 40% against its baseline

    auto second = loadAnother();
    ASSERT_NE (second, nullptr);
    restore (*second, *saved);
    EXPECT_EQ (shown (*second, "Global Mix"), "40%");
    EXPECT_EQ (ownBypass (*second).getValue(), 1.0f);
    EXPECT_EQ (savedText (*second), saved->toString());
}

TEST_F (HostedState, AStateWithOneValidSlotFillsBothFromIt)
{
    auto document = documentWithTwoSlots();
    document->setAttribute ("isStateA", "1");
    document->setAttribute ("presetBPath", "User/Lead");
    // The document calls A the live slot, but its text can no longer be decoded. The reader has to
    // turn to B, so -6 dB is shown, isStateA becomes 0, and A takes over B's settings and its
    // preset path.
    setSlotText (*document, "A", "12.notbase64!!");

    restore (*plugin, *document);
    EXPECT_EQ (shown (*plugin, "Threshold"), "-6.00 dB");

    const auto saved = savedDocument (*plugin);
    EXPECT_EQ (saved->getStringAttribute ("isStateA"), "0");
    EXPECT_EQ (saved->getStringAttribute ("presetAPath"), "User/Lead");
    EXPECT_EQ (slotXmlText (*saved, "A"), slotXmlText (*saved, "B"));
}

TEST_F (HostedState, MigratesOlderSlotTrees)
{
    auto document = documentWithTwoSlots();
    // After the restore both output filters must read Off, while the threshold keeps the -30 dB
    // from slot A.
    makeSlotsOlder (*document);

    restore (*plugin, *document);
    EXPECT_EQ (shown (*plugin, "Output HPF"), "Off");
    EXPECT_EQ (shown (*plugin, "Output LPF"), "Off");
    EXPECT_EQ (shown (*plugin, "Threshold"), "-30.00 dB");
}

TEST_F (HostedState, IgnoresMalformedStatesWithoutChangingAnything)
{
    // Something to lose: settings of our own in both slots.
    restore (*plugin, *documentWithTwoSlots());
    // Changed after the restore, so the saved text taken next also covers a live edit and not only
    // what was loaded.
    hostkit::setParameterFromText (*plugin, "Drive", "30%");
    const auto before = savedText (*plugin);
    const auto valuesBefore = parameterValues (*plugin);

    const auto good = savedDocument (*plugin);
    const auto slotXml = slotTreeOf (*good, "A").toXmlString();

    /** The good document with both slots replaced by `text`. */
    const auto withBothSlots = [&good] (const juce::String& text) {
        auto copy = std::make_unique<juce::XmlElement> (*good);
        setSlotText (*copy, "A", text);
        setSlotText (*copy, "B", text);
        return blockOf (*copy);
    };
    // Wraps the XML in a proper slot text, so these cases pass the decoding and reach the checks
    // on the tree itself.
    const auto withBothSlotXml = [&withBothSlots] (const juce::String& xml) {
        return withBothSlots (slotTextForXml (xml));
    };
    // If the text to replace were absent, the slot would stay valid and the case would test
    // nothing, so that is reported as a failure.
    const auto edited = [&slotXml] (const juce::String& from, const juce::String& to) {
        if (! slotXml.contains (from))
            ADD_FAILURE() << "the slot has no " << from;
        return slotXml.replaceFirstOccurrenceOf (from, to);
    };
    // The last closing tag ends the root, so an extra PARAM inserted before it becomes the root's
    // last child.
    const auto paramsClose = slotXml.lastIndexOf ("</PARAMETERS_TOLV>");
    const auto withExtraParam = [&slotXml, paramsClose] (const juce::String& param) {
        return slotXml.substring (0, paramsClose) + param + slotXml.substring (paramsClose);
    };

    // Everything but the root's name is kept, so only that name can be the reason for a refusal.
    juce::XmlElement wrongRoot (*good);
    wrongRoot.setTagName ("TolvStat");
    juce::Random random (42);
    juce::MemoryBlock noise (4096);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) random.nextInt (256);

    struct Case { const char* what; juce::MemoryBlock blob; };
    // JUCE writes a block in base 64 as its byte count, a dot and the data, and several cases
    // break that count. 1000 characters of 6 bits hold 750 bytes, far from the 900000 announced;
    // 2147483647 is the largest signed 32-bit value; and the long row of nines does not fit into
    // 64 bits. The extra "mix" of 0.5 contradicts the 1.0 already in the tree.
    const Case cases[] = {
        { "not XML", noise },
        { "three bytes", juce::MemoryBlock ("abc", 3) },
        { "XML text, not JUCE's binary form", juce::MemoryBlock (before.toRawUTF8(), before.getNumBytesAsUTF8()) },
        { "a wrong root", blockOf (wrongRoot) },
        { "bad base 64", withBothSlots ("500.@@@@") },
        { "no length prefix", withBothSlots ("AAAAAAAA") },
        { "a negative length prefix", withBothSlots ("-1.AAAA") },
        { "a huge length prefix", withBothSlots ("2147483647.AAAA") },
        { "a length prefix beyond its text", withBothSlots ("900000." + juce::String::repeatedString ("A", 1000)) },
        { "an endless length prefix", withBothSlots ("99999999999999999999999999999.AAAA") },
        { "a bad PARAM value", withBothSlotXml (edited ("value=\"-30.0\"", "value=\"-30 dB\"")) },
        { "an unknown id", withBothSlotXml (withExtraParam ("<PARAM id=\"nope\" value=\"1\"/>")) },
        { "duplicate ids with different values", withBothSlotXml (withExtraParam ("<PARAM id=\"mix\" value=\"0.5\"/>")) },
        { "another tree type", withBothSlotXml (edited ("PARAMETERS_TOLV", "PARAMETERS_OTHER").replace ("</PARAMETERS_TOLV>", "</PARAMETERS_OTHER>")) },
        { "an element below a PARAM", withBothSlotXml (edited ("<PARAM id=\"mix\" value=\"1.0\"/>", "<PARAM id=\"mix\" value=\"1.0\"><X/></PARAM>")) },
        { "slot snapshot not binary XML", withBothSlots (juce::MemoryBlock ("hello", 5).toBase64Encoding()) },
        { "no slots at all", [&good] { auto copy = *good; copy.deleteAllChildElements(); return blockOf (copy); }() },
    };

    // The cases share one instance, so a state that does get through makes the later cases fail as
    // well; the first failure names the cause.
    for (const auto& c : cases)
    {
        restore (*plugin, c.blob);
        EXPECT_EQ (savedText (*plugin), before) << c.what;
        EXPECT_EQ (parameterValues (*plugin), valuesBefore) << c.what;
    }
}

TEST_F (HostedState, RefusesDocumentsMadeToStallOrCrashTheReader)
{
    const auto before = savedText (*plugin);

    // None of the 100000 elements is closed, so a parser that calls itself for each level could
    // run out of stack.
    const auto deep = "<TolvState>" + juce::String::repeatedString ("<STATE_A>", 100000);
    // The entity a contains itself four times and b contains a four times, so expanding them
    // without a limit would never end.
    const juce::String entities = "<?xml version=\"1.0\"?><!DOCTYPE TolvState [<!ENTITY a \"&a;&a;&a;&a;\">"
                                  "<!ENTITY b \"&a;&a;&a;&a;\">]><TolvState isStateA=\"&b;\"/>";

    for (const auto& text : { deep, entities })
    {
        juce::MemoryOutputStream blob;
        // Builds JUCE's binary XML framing by hand, since neither text can be made from an
        // XmlElement: a leading number, a length, the text and a zero byte. With it the text gets
        // as far as the XML parser. The length written here includes the zero byte.
        blob.writeInt (0x21324356);
        blob.writeInt ((int) text.getNumBytesAsUTF8() + 1);
        blob << text;
        blob.writeByte (0);
        restore (*plugin, blob.getMemoryBlock());
        // Reaching this line already shows that the restore returned; the saved text then shows
        // that it changed nothing.
        EXPECT_EQ (savedText (*plugin), before);
    }
}
