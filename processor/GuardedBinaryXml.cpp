#include "processor/GuardedBinaryXml.h"

#include <cstring>

namespace
{
// Ours are at most three deep: a state, its slot, a PARAM; the rest is headroom.
constexpr int maxElementDepth = 16;

using Chars = juce::String::CharPointerType;

/** Moves past `terminator`; false when the text ends first. */
bool skipPast (Chars& p, const char* terminator)
{
    const auto length = (int) std::strlen (terminator);
    for (; ! p.isEmpty(); ++p)
    {
        if (p.compareUpTo (juce::CharPointer_ASCII (terminator), length) == 0)
        {
            p += length;
            return true;
        }
    }
    return false;
}

/** Moves past the '>' that ends a tag, skipping quoted attribute values; reports
    whether the tag closed itself with "/>". False when the text ends first. */
bool skipTag (Chars& p, bool& selfClosing)
{
    juce::juce_wchar quote = 0;
    juce::juce_wchar previous = 0;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
        {
            quote = c;
        }
        else if (c == '>')
        {
            selfClosing = previous == '/';
            ++p;
            return true;
        }
        previous = c;
    }
    return false;
}
} // namespace

bool isPlainShallowXml (const juce::String& text, int maxDepth)
{
    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return false;

    int depth = 0;
    auto p = text.getCharPointer();
    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        const auto next = *(p + 1);
        if (p.compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
        {
            if (! skipPast (p, "-->"))
                return true; // unterminated: the parser refuses it
        }
        else if (p.compareUpTo (juce::CharPointer_ASCII ("<![CDATA["), 9) == 0)
        {
            if (! skipPast (p, "]]>"))
                return true;
        }
        else if (next == '?' || next == '!')
        {
            if (! skipPast (p, ">"))
                return true;
        }
        else
        {
            bool selfClosing = false;
            if (! skipTag (p, selfClosing))
                return true;
            if (next == '/')
                --depth;
            else if (! selfClosing && ++depth > maxDepth)
                return false;
        }
    }
    return true;
}

std::unique_ptr<juce::XmlElement> readGuardedBinaryXml (const void* data, size_t sizeInBytes, size_t maxBytes)
{
    // The header that copyXmlToBinary writes: a magic number, then the text's length.
    constexpr juce::uint32 binaryXmlMagic = 0x21324356;
    constexpr size_t headerBytes = 8;

    if (data == nullptr || sizeInBytes <= headerBytes || sizeInBytes > maxBytes
        || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (textLength == 0 || textLength > maxBytes)
        return {};

    const auto* textStart = static_cast<const char*> (data) + headerBytes;
    const auto text = juce::String::fromUTF8 (textStart, (int) juce::jmin (sizeInBytes - headerBytes, textLength));
    if (! isPlainShallowXml (text, maxElementDepth))
        return {};

    return juce::parseXML (text);
}
