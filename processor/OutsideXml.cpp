/*
 * Decides whether text from outside may reach JUCE's XML parser, and parses it only then. The
 * String reader hands over to the byte reader, which rules out null, empty, NUL bytes and broken
 * UTF-8 before it asks for the shape. The shape check is a recursive descent over one pointer that
 * only moves forward: each read method starts at the cursor, leaves it just past what it accepted,
 * and answers false at the first violation, which ends the whole scan. It builds no tree, so
 * accepted text is read a second time by the parser.
 */
#include "processor/OutsideXml.h"

#include "processor/Utf8Text.h"

#include <cstring>
#include <string_view>

namespace
{
// Far above any document of ours; clipboard text beyond it is refused unread.
constexpr size_t maxClipboardBytes = 4 << 20;

bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isAsciiLetter (char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
// Bytes above 0x7f match none of these tests, so element and attribute names are ASCII only, while
// text and attribute values may hold other characters.
bool isNameStart (char c) noexcept { return isAsciiLetter (c) || c == '_' || c == ':'; }
bool isNameChar (char c) noexcept { return isNameStart (c) || isDigit (c) || c == '-' || c == '.'; }

int hexDigitValue (char c) noexcept
{
    if (isDigit (c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Leaves out the surrogates, fffe, ffff and the control characters other than tab, line feed and
// carriage return: "&#9;" passes, "&#0;" and "&#xd800;" are refused.
bool isXmlCharacter (juce::uint32 c) noexcept
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}

// Good for one scan, since `p` is never set back. It holds only pointers into the text, which must
// outlive it.
class StrictXmlScanner
{
public:
    StrictXmlScanner (const char* text, size_t numBytes, int deepestLevel) noexcept
        : p (text), end (text + numBytes), maxDepth (deepestLevel)
    {
    }

    bool scanDocument() noexcept
    {
        skipSpace();
        // Only white space after the five characters makes this a declaration. A longer target
        // such as "<?xml-stylesheet" falls through to the next test and is refused there, because
        // '?' starts no name.
        if (startsWith ("<?xml") && p + 5 < end && isSpace (p[5]) && ! skipPast ("?>"))
            return false;

        if (! skipMisc() || ! startsWith ("<") || p + 1 >= end || ! isNameStart (p[1]))
            return false;

        // skipMisc stops at whatever it does not know, so the comparison with `end` is what
        // refuses a second root element or loose text after the first.
        return readElement (1) && skipMisc() && p == end;
    }

private:
    const char* p;
    const char* const end;
    const int maxDepth;

    bool startsWith (std::string_view s) const noexcept
    {
        // The length comes first, so memcmp never reads past `end`; the text needs no terminator.
        return (size_t) (end - p) >= s.size() && std::memcmp (p, s.data(), s.size()) == 0;
    }

    // The answer matters to readElement, which demands white space before an attribute.
    bool skipSpace() noexcept
    {
        const auto* start = p;
        while (p < end && isSpace (*p))
            ++p;
        return p != start;
    }

    /** Moves past the first `terminator` from here on, as JUCE's parser looks for it. */
    bool skipPast (std::string_view terminator) noexcept
    {
        const std::string_view rest (p, (size_t) (end - p));
        const auto found = rest.find (terminator);
        if (found == std::string_view::npos)
            return false;
        p += found + terminator.size();
        return true;
    }

    /** White space and comments, outside the root element. */
    bool skipMisc() noexcept
    {
        for (;;)
        {
            skipSpace();
            if (! startsWith ("<!--"))
                return true;
            // Stepping over the opener first keeps its two dashes from counting towards the
            // terminator: "<!-->" opens a comment and does not close it.
            p += 4;
            if (! skipPast ("-->"))
                return false;
        }
    }

    bool readName (std::string_view& name) noexcept
    {
        if (p >= end || ! isNameStart (*p))
            return false;
        const auto* start = p;
        while (p < end && isNameChar (*p))
            ++p;
        name = std::string_view (start, (size_t) (p - start));
        return true;
    }

    // Starts after "&#" and stops on the ';' without consuming it. Only a small 'x' announces hex.
    bool readCharacterCode (juce::uint32& code) noexcept
    {
        const bool hex = p < end && *p == 'x';
        if (hex)
            ++p;

        // These limits keep `code` from wrapping: six hex digits reach ffffff and seven decimal
        // ones 9999999, while the highest allowed character, 10ffff or 1114111, still fits.
        // Leading zeros count too, so "&#00000065;" with its eight digits is refused.
        const int maxDigits = hex ? 6 : 7;
        int digits = 0;
        code = 0;
        for (; p < end && *p != ';'; ++p)
        {
            const auto value = hex ? hexDigitValue (*p) : (isDigit (*p) ? *p - '0' : -1);
            if (value < 0 || ++digits > maxDigits)
                return false;
            code = code * (hex ? 16u : 10u) + (juce::uint32) value;
        }
        return digits > 0 && p < end && isXmlCharacter (code);
    }

    /** At '&': the five predefined entities, or a character reference to a character XML allows. */
    bool readReference() noexcept
    {
        ++p;
        // The ';' is part of each name, so "&amp" without it matches nothing and is refused.
        for (const std::string_view name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        {
            if (startsWith (name))
            {
                p += name.size();
                return true;
            }
        }

        if (p >= end || *p != '#')
            return false;
        ++p;

        juce::uint32 code = 0;
        if (! readCharacterCode (code))
            return false;
        ++p; // the ';'
        return true;
    }

    bool readAttributeValue() noexcept
    {
        // The caller has made sure that a quote stands here. The other kind of quote is ordinary
        // text inside the value.
        const auto quote = *p++;
        while (p < end)
        {
            const auto c = *p;
            if (c == quote)
            {
                ++p;
                return true;
            }
            if (c == '<')
                return false;
            if (c == '&')
            {
                if (! readReference())
                    return false;
            }
            else
            {
                ++p;
            }
        }
        return false;
    }

    bool readAttribute() noexcept
    {
        std::string_view name;
        if (! readName (name))
            return false;
        skipSpace();
        if (p >= end || *p != '=')
            return false;
        ++p;
        skipSpace();
        if (p >= end || (*p != '"' && *p != '\''))
            return false;
        return readAttributeValue();
    }

    /** At the '<' of an element `depth` levels deep (the root is 1). */
    bool readElement (int depth) noexcept
    {
        // Tested before anything is read, so readElement and readContent cannot call each other
        // deeper than the limit, however far the text nests.
        if (depth > maxDepth)
            return false;

        ++p;
        std::string_view name;
        if (! readName (name))
            return false;

        for (;;)
        {
            // Optional before the end of the tag but required before an attribute: in b="1"c="2"
            // the scan fails at c.
            const auto spaced = skipSpace();
            if (startsWith ("/>"))
            {
                p += 2;
                return true;
            }
            if (startsWith (">"))
            {
                ++p;
                return readContent (depth, name);
            }
            if (! spaced || ! readAttribute())
                return false;
        }
    }

    bool readCloseTag (std::string_view openName) noexcept
    {
        p += 2;
        std::string_view name;
        if (! readName (name) || name != openName)
            return false;
        skipSpace();
        if (! startsWith (">"))
            return false;
        ++p;
        return true;
    }

    // Reads up to and including the close tag of `openName`. A child element returns with the
    // cursor behind its own end, so the loop simply goes on with its next sibling.
    bool readContent (int depth, std::string_view openName) noexcept
    {
        while (p < end)
        {
            const auto c = *p;
            if (c == '&')
            {
                if (! readReference())
                    return false;
                continue;
            }
            if (c != '<')
            {
                ++p;
                continue;
            }

            if (startsWith ("</"))
                return readCloseTag (openName);

            // Comments and CDATA are skipped whole, so a '<' or '&' inside them is not judged.
            if (startsWith ("<!--"))
            {
                p += 4;
                if (! skipPast ("-->"))
                    return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                p += 9;
                if (! skipPast ("]]>"))
                    return false;
            }
            else if (p + 1 < end && isNameStart (p[1]))
            {
                if (! readElement (depth + 1))
                    return false;
            }
            else
            {
                return false; // a processing instruction, a declaration, or a lone '<'
            }
        }
        return false; // unclosed
    }
};
} // namespace

// Looks at the shape alone; readOutsideXml has tested for NUL bytes and valid UTF-8 before it
// calls this.
bool hasStrictXmlShape (const char* utf8, size_t numBytes, int maxDepth)
{
    if (utf8 == nullptr || numBytes == 0)
        return false;
    return StrictXmlScanner (utf8, numBytes, maxDepth).scanDocument();
}

std::unique_ptr<juce::XmlElement> readOutsideXml (const char* utf8, size_t numBytes)
{
    // The null test must precede memchr. A NUL byte has to be refused because the scanner goes by
    // length while the parser works on a terminated string: it would stop there and see a shorter
    // text than the one approved.
    if (utf8 == nullptr || numBytes == 0 || std::memchr (utf8, 0, numBytes) != nullptr
        || ! isValidUtf8 (utf8, numBytes) || ! hasStrictXmlShape (utf8, numBytes, outsideXmlMaxDepth))
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (utf8, (int) numBytes));
}

std::unique_ptr<juce::XmlElement> readOutsideXml (const juce::String& text)
{
    // The count leaves out the terminator, so an empty string arrives at the byte reader with
    // length 0 and is refused there. Text of exactly the maximum size still passes.
    const auto numBytes = text.getNumBytesAsUTF8();
    if (numBytes > maxClipboardBytes)
        return nullptr;
    return readOutsideXml (text.toRawUTF8(), numBytes);
}
