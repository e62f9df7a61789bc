/*
 * Walks the bytes one sequence at a time and stops at the first that is malformed.
 */
#include "processor/Utf8Text.h"

namespace
{
bool isContinuation (unsigned char c) noexcept { return (c & 0xc0) == 0x80; }

/** The length of the sequence that starts at `p`, or 0 when it is not well formed. */
size_t sequenceLength (const unsigned char* p, size_t remaining) noexcept
{
    const auto lead = p[0];
    if (lead < 0x80)
        return 1;

    size_t length = 0;
    // The second byte's usual range; some lead bytes narrow it below. E0 80 80 fails, for example,
    // because 80 is under a0.
    unsigned char lowestSecond = 0x80, highestSecond = 0xbf;
    // c0 and c1 are left out because they could only start overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        if (lead == 0xe0)
            lowestSecond = 0xa0; // overlong below U+0800
        else if (lead == 0xed)
            highestSecond = 0x9f; // surrogates
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        if (lead == 0xf0)
            lowestSecond = 0x90; // overlong below U+10000
        else if (lead == 0xf4)
            highestSecond = 0x8f; // above U+10FFFF
    }
    else
        return 0;

    // The length is tested first, so p[1] is never read past the end. E2 82 AC passes with 3 bytes
    // left and fails with 2.
    if (remaining < length || p[1] < lowestSecond || p[1] > highestSecond)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (! isContinuation (p[i]))
            return 0;

    return length;
}
} // namespace

bool isValidUtf8 (const char* bytes, size_t numBytes) noexcept
{
    if (bytes == nullptr)
        return numBytes == 0;

    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    for (size_t i = 0; i < numBytes;)
    {
        const auto length = sequenceLength (p + i, numBytes - i);
        if (length == 0)
            return false;
        // Never steps past numBytes, since a sequence longer than the remaining bytes gives 0.
        i += length;
    }
    return true;
}
