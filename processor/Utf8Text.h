#pragma once

#include <cstddef>

/** True when the bytes are well-formed UTF-8: no stray or missing continuation
    bytes, no overlong forms, no surrogates, nothing above U+10FFFF. Outside text
    must pass this before it becomes a juce::String, whose scans trust it. */
bool isValidUtf8 (const char* bytes, size_t numBytes) noexcept;
