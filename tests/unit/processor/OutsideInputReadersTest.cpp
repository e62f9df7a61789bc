/*
 * Feeds good and bad input to the readers that take in outside data: Base64 text, binary XML
 * blocks, UTF-8 bytes and clipboard XML. The table rows pair an input with the expected verdict,
 * and the XML readers signal refusal with a null pointer. The caller passes the size cap for
 * Base64 and binary XML, while the nesting limit of 16 is built into the XML readers.
 */
#include "processor/GuardedBinaryXml.h"
#include "processor/OutsideXml.h"
#include "processor/Utf8Text.h"
#include "processor/StrictBase64.h"
#include "support/StateDocuments.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr size_t oneMiB = 1 << 20;

// Goes through parseXML and JUCE's own writer, so the text must be well-formed: the parse result
// is dereferenced at once.
juce::MemoryBlock binaryXml (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), block);
    return block;
}

using StateDocuments::rawBinaryXml;

juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}
} // namespace

TEST (StrictBase64, ReadsJucesOwnFormAndRefusesEverythingElse)
{
    juce::MemoryBlock original ("some bytes \x01\x02\xff", 14);
    const auto good = original.toBase64Encoding();

    struct Case { juce::String text; bool accepted; };
    // The form is a byte count, a dot, then characters of 6 bits each: 3 bytes are 24 bits and
    // need 4 characters, so "3.AAA" falls short. The 1048577-byte row has enough characters for
    // its count (1048577 * 8 / 6 rounds up to 1398103), which leaves the cap as the reason to
    // refuse it.
    const Case cases[] = {
        { good, true },
        { "  " + good + "\n", true },
        { "", false },
        { "abc", false },                      // no count
        { ".AAAA", false },                    // empty count
        { "-1.AAAA", false },                  // would make JUCE allocate SIZE_MAX
        { "+3.AAAA", false },
        { " 3.AAAA", true },                   // outer white space only
        { "0.", false },                       // nothing in it
        { "3.AAA", false },                    // 18 bits cannot hold 3 bytes
        { "3.AAAA", true },
        { "3.AA AA", false },                  // not in the alphabet
        { "3.AA=A", false },
        { "1048577." + juce::String::repeatedString ("A", 1398104), false }, // over 1 MiB
        { "99999999999999999999999.AAAA", false },
        { "12x.AAAAAAAAAAAAAAAA", false },
    };

    for (const auto& c : cases)
    {
        // Filled beforehand so that the emptiness check below proves that a refusal clears the
        // output instead of leaving old bytes in it.
        juce::MemoryBlock decoded ("left over", 9);
        EXPECT_EQ (decodeStrictBase64 (c.text, decoded, oneMiB), c.accepted) << c.text.substring (0, 40);
        if (! c.accepted)
        {
            EXPECT_TRUE (decoded.isEmpty());
        }
    }

    juce::MemoryBlock decoded;
    ASSERT_TRUE (decodeStrictBase64 (good, decoded, oneMiB));
    EXPECT_EQ (decoded, original);
}

TEST (GuardedBinaryXml, ReadsOrdinaryDocuments)
{
    const auto block = binaryXml ("<TolvState a=\"1\"><STATE_A>12.abc</STATE_A><!-- note --><B x='&lt;/B&gt;'/></TolvState>");
    const auto xml = readGuardedBinaryXml (block.getData(), block.getSize(), oneMiB);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TolvState");
    EXPECT_EQ (xml->getNumChildElements(), 2);
}

TEST (GuardedBinaryXml, RefusesWhatCouldCrashOrStallTheParser)
{
    // The entity names itself twice, so expanding it would never end.
    const juce::String entityBomb = "<!DOCTYPE x [<!ENTITY a \"&a;&a;\">]><x>&a;</x>";
    const juce::String external = "<!doctype x SYSTEM \"/etc/passwd\"><x>&e;</x>";

    struct Case { juce::MemoryBlock block; size_t cap; bool read; const char* what; };
    // A block is four magic bytes, a little-endian 32-bit text length, then the text; ff ff ff 7f
    // therefore claims 2147483647 bytes. The 200000-level document takes 200000 * 7 = 1400000
    // characters, more than 1 MiB, so its cap is raised to 4 MiB and the depth has to be what
    // refuses it.
    const Case cases[] = {
        { rawBinaryXml (nested (16)), oneMiB, true, "as deep as allowed" },
        { rawBinaryXml (nested (17)), oneMiB, false, "one level deeper" },
        { rawBinaryXml (nested (200000)), 4 * oneMiB, false, "deep enough to overflow the stack" },
        { rawBinaryXml ("<a x=\"/>\">" + nested (20) + "</a>"), oneMiB, false, "depth hidden behind a quoted />" },
        { rawBinaryXml (entityBomb), oneMiB, false, "internal entities" },
        { rawBinaryXml (external), oneMiB, false, "external entities" },
        { rawBinaryXml ("<x>" + juce::String::repeatedString ("y", 2000) + "</x>"), 1000, false, "over the cap" },
        { juce::MemoryBlock ("abc", 3), oneMiB, false, "three bytes" },
        { juce::MemoryBlock ("\x56\x43\x32\x21\0\0\0\0\0", 9), oneMiB, false, "empty text" },
        { juce::MemoryBlock ("\x56\x43\x32\x21\xff\xff\xff\x7f<a/>", 12), oneMiB, false, "text length beyond the cap" },
        { juce::MemoryBlock ("\x57\x43\x32\x21\x05\0\0\0<a/>\0", 13), oneMiB, false, "wrong magic" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (readGuardedBinaryXml (c.block.getData(), c.block.getSize(), c.cap) != nullptr, c.read) << c.what;

    EXPECT_EQ (readGuardedBinaryXml (nullptr, 100, oneMiB), nullptr);
}

TEST (Utf8Text, AcceptsOnlyWellFormedSequences)
{
    // The overlong rows c0 af and e0 80 af both carry the value 2f, the code of "/". ed a0 80
    // would be U+D800 and f4 90 80 80 would be U+110000, one past the last code point. In c3 28
    // the second byte is not a continuation.
    const struct
    {
        std::string bytes;
        bool valid;
    } cases[] = {
        { "", true },
        { "plain", true },
        { "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x9b", true },
        { "\xf4\x8f\xbf\xbf", true },         // U+10FFFF
        { "\xf0", false },                    // a lead byte at the end
        { "\xe2\x82", false },                // cut short
        { "\x80", false },                    // a stray continuation
        { "\xc0\xaf", false },                // overlong "/"
        { "\xe0\x80\xaf", false },
        { "\xf0\x80\x80\xaf", false },
        { "\xed\xa0\x80", false },            // a surrogate
        { "\xf4\x90\x80\x80", false },        // above U+10FFFF
        { "\xc3\x28", false },
        { "\xff", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid) << juce::String::toHexString (c.bytes.data(), (int) c.bytes.size());
}

TEST (OutsideXml, ReadsClipboardTextWithTheSameRules)
{
    EXPECT_NE (readOutsideXml (juce::String ("<PARAMETERS_TOLV><PARAM id=\"mix\" value=\"1\"/></PARAMETERS_TOLV>")), nullptr);
    // A processing instruction is enough for refusal, even in an otherwise well-formed document.
    EXPECT_EQ (readOutsideXml (juce::String ("<a><?x?>b</a>")), nullptr);
    EXPECT_EQ (readOutsideXml (juce::String (nested (17))), nullptr);
    EXPECT_NE (readOutsideXml (juce::String (nested (16))), nullptr);
    EXPECT_EQ (readOutsideXml (juce::String()), nullptr);
}
