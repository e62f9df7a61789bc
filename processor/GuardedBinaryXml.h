#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Reads JUCE's binary XML form (as written by AudioProcessor::copyXmlToBinary)
    from outside input: blobs over `maxBytes` are refused unread, and the text
    goes through `readOutsideXml`. Null on refusal and on anything that is not
    binary XML. */
std::unique_ptr<juce::XmlElement> readGuardedBinaryXml (const void* data, size_t sizeInBytes, size_t maxBytes);
