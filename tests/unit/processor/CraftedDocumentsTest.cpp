// Crafted documents of the kinds a shared project or preset can hold, each run
// through the real readers in a child process with a time limit: each must be
// refused, or read at exactly the depth it has, and never crash or hang.

#include "processor/GuardedBinaryXml.h"
#include "processor/PresetLibrary.h"
#include "processor/TOLVAudioProcessor.h"
#include "support/ChildProcessCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
enum class Via
{
    state,       // the whole saved state, as a host hands it back
    slot,        // the snapshot inside both slots of an otherwise ordinary state
    presetFile   // a preset file the preset menu loads
};

// One document and the outcome it must have. Cases that go through a preset file can only be
// loaded or refused, as that path reports no depth.
struct CraftedCase
{
    const char* what;
    Via via;
    std::string bytes;
    const char* expected; // "refused", "depth N" (readers) or "loaded"
};

// The full size is reserved first, since some cases repeat a tag 300000 times.
std::string repeated (const std::string& s, int times)
{
    std::string out;
    out.reserve (s.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// The root counts as the first level, so depth must be at least 1: a depth of 3 gives the root
// with two nested a elements, and a depth of 1 the root alone.
std::string nested (const std::string& root, int depth)
{
    return "<" + root + ">" + repeated ("<a>", depth - 1) + repeated ("</a>", depth - 1) + "</" + root + ">";
}

std::string state (const std::string& inside) { return "<TolvState>" + inside + "</TolvState>"; }

const std::string onePreset = "<PARAMETERS_TOLV filterOffSentinelsVersion=\"1\"><PARAM id=\"threshold\" value=\"-7\"/></PARAMETERS_TOLV>";

// The parent and the child each build this list, and only an index passes between them. The list
// therefore has to come out the same in both processes, in content and in order.
std::vector<CraftedCase> craftedCases()
{
    // Used to deceive a simple tag counter: 100000 close tags in a processing instruction take it
    // to -100000, and the 100000 real open tags bring it back to 0, so a tree of 100001 levels
    // would look flat.
    const std::string deepClose = repeated ("</a>", 100000);
    const std::string deepOpen = repeated ("<a>", 100000);
    // Refusals stand next to close relatives that must be read, so a reader can't pass by refusing
    // everything: 16 levels against 17, or a quoted > against a quoted <, which XML forbids in
    // attribute values. Tags in comments and CDATA are no elements, so the CDATA case has depth 3
    // from TolvState, b and c. The number 1114112 is 0x110000, one past the last Unicode
    // character.
    return {
        { "close tags hidden in a processing instruction", Via::state, "<?p " + deepClose + " ?><TolvState>" + deepOpen + deepClose + "</TolvState>", "refused" },
        { "the same inside a slot", Via::slot, "<?p " + deepClose + " ?><PARAMETERS_TOLV>" + deepOpen + deepClose + "</PARAMETERS_TOLV>", "refused" },
        { "processing instruction then text", Via::state, state ("<?x?>b"), "refused" },
        { "processing instruction then text in a slot", Via::slot, "<PARAMETERS_TOLV><?x?>y</PARAMETERS_TOLV>", "refused" },
        { "processing instruction then text in a preset", Via::presetFile, "<PARAMETERS_TOLV><?x?>y</PARAMETERS_TOLV>", "refused" },
        { "processing instruction after the declaration", Via::state, "<?xml version=\"1.0\"?><?style x?><TolvState/>", "refused" },
        { "declaration not at the start", Via::state, "<TolvState/><?xml version=\"1.0\"?>", "refused" },
        { "leading declaration", Via::state, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TolvState/>\n", "depth 1" },
        { "text ending in a lead byte", Via::state, state ("") + "\xf0", "refused" },
        { "slot text ending in a lead byte", Via::slot, "<PARAMETERS_TOLV>\xf0", "refused" },
        { "overlong form", Via::state, state ("\xc0\xaf"), "refused" },
        { "surrogate", Via::state, state ("\xed\xa0\x80"), "refused" },
        { "four-byte character", Via::state, state ("\xf0\x9f\x8e\x9b"), "depth 1" },
        { "invalid byte in a preset comment", Via::presetFile, "<PARAMETERS_TOLV><!-- \xff --></PARAMETERS_TOLV>", "refused" },
        { "as deep as allowed", Via::state, nested ("TolvState", 16), "depth 16" },
        { "one level deeper", Via::state, nested ("TolvState", 17), "refused" },
        { "deep enough to overflow the stack", Via::state, nested ("TolvState", 300000), "refused" },
        { "deep preset", Via::presetFile, "<PARAMETERS_TOLV>" + repeated ("<a>", 300000), "refused" },
        { "deep slot", Via::slot, nested ("PARAMETERS_TOLV", 300000), "refused" },
        { "close tags before the root", Via::state, repeated ("</a>", 1000) + "<TolvState>" + repeated ("<a>", 1000) + "</TolvState>", "refused" },
        { "close tag after the root", Via::state, "<TolvState/></TolvState>" + deepOpen, "refused" },
        { "mismatched close tag", Via::state, state ("<a></b>"), "refused" },
        { "unclosed", Via::state, "<TolvState><a>", "refused" },
        { "tags inside a comment", Via::state, state ("<!-- <a><a> </TolvState> --><b/>"), "depth 2" },
        { "comment then text", Via::state, state ("<!--x-->b<c/>"), "depth 2" },
        { "unterminated comment", Via::state, state ("<!-- <a>"), "refused" },
        { "tags inside CDATA", Via::state, state ("<![CDATA[<a></TolvState>]]><b><c/></b>"), "depth 3" },
        { "unterminated CDATA", Via::state, state ("<![CDATA[<a>"), "refused" },
        { "tags inside quoted values", Via::state, "<TolvState x='/>' y=\"></TolvState>\"><b/></TolvState>", "refused" },
        { "quoted close marks", Via::state, "<TolvState x='/>' y=\">\"><b/></TolvState>", "depth 2" },
        { "unquoted value", Via::state, "<TolvState x=1/>", "refused" },
        { "DOCTYPE", Via::state, "<!DOCTYPE x [<!ENTITY a \"&a;&a;\">]><TolvState>&a;</TolvState>", "refused" },
        { "DOCTYPE in a preset", Via::presetFile, "<!DOCTYPE x SYSTEM \"/etc/passwd\"><PARAMETERS_TOLV>&e;</PARAMETERS_TOLV>", "refused" },
        { "unknown entity", Via::state, state ("&e;"), "refused" },
        { "character zero", Via::state, state ("&#0;"), "refused" },
        { "beyond Unicode", Via::state, state ("&#1114112;"), "refused" },
        { "predefined and numeric references", Via::state, "<TolvState v=\"&quot;&#x10FFFF;\">&amp;&lt;&#65;&apos;</TolvState>", "depth 1" },
        { "lone angle bracket", Via::state, state ("< a/>"), "refused" },
        { "ordinary preset", Via::presetFile, onePreset, "loaded" },
        { "ordinary preset with a byte-order mark", Via::presetFile, "\xef\xbb\xbf" + onePreset, "loaded" },
    };
}

// Builds the binary wrapping by hand, because copyXmlToBinary needs an element tree and could not
// carry malformed text.
juce::MemoryBlock binaryXmlOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    // The length includes the zero byte written at the end: the 12 characters of <TolvState/> are
    // announced as 13.
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Text children add no level, so an element holding only text has depth 1. The function recurses
// once per level and is meant for trees the guarded reader has already accepted.
int depthOf (const juce::XmlElement& element)
{
    int deepest = 0;
    for (auto* child : element.getChildIterator())
        if (! child->isTextElement())
            deepest = juce::jmax (deepest, depthOf (*child));
    return deepest + 1;
}

juce::String readerOutcome (const juce::MemoryBlock& block)
{
    // The longest crafted text, 300000 levels of seven characters each, is about 2.1 million bytes
    // and so well below the 8 MiB given here. It has to be refused for its depth, not its size.
    const auto xml = readGuardedBinaryXml (block.getData(), block.getSize(), 8 << 20);
    return xml == nullptr ? juce::String ("refused") : "depth " + juce::String (depthOf (*xml));
}

// The slot bytes go in as encoded text, so however broken they are, the surrounding state stays
// well formed and the reading gets as far as the slots.
juce::MemoryBlock stateWithBothSlots (const juce::MemoryBlock& slotBytes)
{
    juce::XmlElement root ("TolvState");
    root.createNewChildElement ("STATE_A")->addTextElement (slotBytes.toBase64Encoding());
    root.createNewChildElement ("STATE_B")->addTextElement (slotBytes.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    return block;
}

/** The child: runs one case through the reader and the processor, prints the reader's outcome. */
int runCraftedCase (const juce::String& argument)
{
    const auto cases = craftedCases();
    // The reference points into the local list, which lives to the end of the function. An index
    // past its end throws here, and the parent then sees a failed child.
    const auto& c = cases.at ((size_t) argument.getIntValue());
    TOLVAudioProcessor processor;

    juce::String outcome;
    switch (c.via)
    {
        case Via::state:
        {
            const auto block = binaryXmlOf (c.bytes);
            // The printed outcome is the reader's alone. The processor gets the same bytes next
            // and only has to survive them.
            outcome = readerOutcome (block);
            processor.setStateInformation (block.getData(), (int) block.getSize());
            break;
        }
        case Via::slot:
        {
            const auto slotBytes = binaryXmlOf (c.bytes);
            // The outcome is that of the slot bytes, since the state around them is ordinary. They
            // then reach the processor twice: inside a full state and directly as the snapshot of
            // slot 1.
            outcome = readerOutcome (slotBytes);
            const auto block = stateWithBothSlots (slotBytes);
            processor.setStateInformation (block.getData(), (int) block.getSize());
            processor.loadSlotState (1, slotBytes);
            break;
        }
        case Via::presetFile:
        {
            const auto file = processor.presetLibrary->getUserFolder().getChildFile ("Crafted.qel");
            // The user folder may not exist yet, and the file could not be written without it.
            file.getParentDirectory().createDirectory();
            // A preset file holds the bare text without the binary wrapping, so the bytes are
            // written exactly as crafted, invalid ones included.
            file.replaceWithData (c.bytes.data(), c.bytes.size());
            outcome = processor.presetLibrary->loadPresetFile (file) ? "loaded" : "refused";
            break;
        }
    }

    // Printed only after the processor has been through the case, so a crash or hang there leaves
    // no outcome line.
    std::printf ("outcome: %s\n", outcome.toRawUTF8());
    // A refusal is an ordinary result and also ends in 0; the parent judges it by the printed
    // text.
    return 0;
}

// Runs during static initialisation, so that the child process, started from the same list of
// names, can find the function when asked for it.
const bool registered = ChildProcessCases::add ("crafted-document", runCraftedCase);
} // namespace

TEST (CraftedDocuments, EachIsRefusedOrReadAtItsTrueDepthWithoutCrashOrHang)
{
    ASSERT_TRUE (registered);
    const auto cases = craftedCases();
    for (size_t i = 0; i < cases.size(); ++i)
    {
        // Each case has a process of its own, so a stack overflow or an endless loop costs only
        // that case, and the limit ends a child that hangs.
        const auto outcome = ChildProcessCases::run ("crafted-document", juce::String ((int) i), 30000);
        EXPECT_TRUE (outcome.succeeded()) << cases[i].what << ": " << outcome.describe();
        // The line break belongs to the match: without it an expected "depth 1" would also be
        // found in "depth 16".
        EXPECT_TRUE (outcome.output.contains ("outcome: " + juce::String (cases[i].expected) + "\n"))
            << cases[i].what << ": expected " << cases[i].expected << ", got " << outcome.output.substring (0, 300);
    }
}
