#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Reads JUCE's binary XML form (as written by AudioProcessor::copyXmlToBinary)
    from outside input without letting it crash or stall the reader: blobs over
    `maxBytes`, documents with a DOCTYPE (entities) and documents nested deeper
    than any of ours are refused before the XML parser sees them. Null on refusal
    and on anything that is not binary XML. */
std::unique_ptr<juce::XmlElement> readGuardedBinaryXml (const void* data, size_t sizeInBytes, size_t maxBytes);

/** True when the XML text has no DOCTYPE and no element nested deeper than `maxDepth`. */
bool isPlainShallowXml (const juce::String& text, int maxDepth);
