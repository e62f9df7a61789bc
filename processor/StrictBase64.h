#pragma once

#include <juce_core/juce_core.h>

/** Reads JUCE's own base-64 form (MemoryBlock::toBase64Encoding: the byte count in
    decimal, a ".", then JUCE's base-64 characters) from outside input. Unlike
    MemoryBlock::fromBase64Encoding it never trusts the count: the count must be
    plain positive decimal digits, at most `maxBytes`, and no more than the
    characters after the "." can hold; every character must belong to the
    alphabet. False, with `out` emptied, when any of that fails. Surrounding white
    space is ignored. */
bool decodeStrictBase64 (const juce::String& text, juce::MemoryBlock& out, size_t maxBytes);
