#include "processor/GuardedBinaryXml.h"

#include "processor/OutsideXml.h"

#include <cstring>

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

    // The text ends at its terminating zero, as JUCE's own reader takes it.
    const auto* textStart = static_cast<const char*> (data) + headerBytes;
    const auto available = juce::jmin (sizeInBytes - headerBytes, textLength);
    const auto* terminator = static_cast<const char*> (std::memchr (textStart, 0, available));
    return readOutsideXml (textStart, terminator != nullptr ? (size_t) (terminator - textStart) : available);
}
