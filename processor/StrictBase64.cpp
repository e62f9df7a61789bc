/*
 * Checks the text in full before JUCE decodes it, because fromBase64Encoding allocates as many
 * bytes as the count in the text asks for.
 */
#include "processor/StrictBase64.h"

namespace
{
// The characters toBase64Encoding writes.
constexpr const char* alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

/** The decimal count before the "."; false for anything but 1 ... maxValue in plain digits. */
bool readByteCount (juce::StringRef digits, size_t maxValue, size_t& count)
{
    count = 0;
    auto p = digits.text;
    if (p.isEmpty())
        return false;

    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < '0' || c > '9')
            return false;
        count = count * 10 + (size_t) (c - '0');
        // Tested after each digit, so a long run stops early instead of wrapping around: with a
        // limit of 100, "99999" ends at 999.
        if (count > maxValue)
            return false;
    }
    return count > 0;
}
} // namespace

bool decodeStrictBase64 (const juce::String& text, juce::MemoryBlock& out, size_t maxBytes)
{
    out.reset();

    const auto trimmed = text.trim();
    const auto dot = trimmed.indexOfChar ('.');
    if (dot < 0)
        return false;

    size_t byteCount = 0;
    const auto characters = trimmed.substring (dot + 1);
    // The count is read first because the capacity test below needs it: 4 bytes are 32 bits, so 6
    // characters (36 bits) pass and 5 (30 bits) don't.
    if (! readByteCount (trimmed.substring (0, dot), maxBytes, byteCount) || ! characters.containsOnly (alphabet))
        return false;

    // Each character carries six bits.
    if ((size_t) characters.length() * 6 < byteCount * 8)
        return false;

    if (! out.fromBase64Encoding (trimmed))
    {
        out.reset();
        return false;
    }
    return out.getSize() == byteCount;
}
