#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Reading and editing saved "TolvState" documents in tests, the way a crafted or
    damaged host project would hand them back. */
namespace StateDocuments
{
inline std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

inline juce::MemoryBlock blockOf (const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (document, block);
    return block;
}

/** The binary XML header and text as copyXmlToBinary writes them, for any text (no
    parse on the way, so declarations and malformed text stay as they are). */
inline juce::MemoryBlock rawBinaryXml (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8() + 1);
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** The slot tree inside a document's "STATE_A" or "STATE_B" child. */
inline juce::ValueTree slotTreeOf (const juce::XmlElement& document, const juce::String& letter)
{
    juce::MemoryBlock bytes;
    if (auto* child = document.getChildByName ("STATE_" + letter))
        bytes.fromBase64Encoding (child->getAllSubText());
    if (auto xml = documentOf (bytes))
        return juce::ValueTree::fromXml (*xml);
    return {};
}

inline void setSlotText (juce::XmlElement& document, const juce::String& letter, const juce::String& text)
{
    auto* child = document.getChildByName ("STATE_" + letter);
    if (child == nullptr)
        child = document.createNewChildElement ("STATE_" + letter);
    child->deleteAllChildElements();
    child->addTextElement (text);
}

/** Encodes any XML text as a slot's snapshot bytes. */
inline juce::String slotTextForXml (const juce::String& xmlText)
{
    juce::MemoryBlock bytes;
    if (auto xml = juce::parseXML (xmlText))
        juce::AudioProcessor::copyXmlToBinary (*xml, bytes);
    return bytes.toBase64Encoding();
}

/** Replaces a document's slot child by the given tree, encoded as the processor does. */
inline void setSlotTree (juce::XmlElement& document, const juce::String& letter, const juce::ValueTree& tree)
{
    juce::MemoryBlock bytes;
    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, bytes);
    setSlotText (document, letter, bytes.toBase64Encoding());
}

inline juce::ValueTree paramIn (const juce::ValueTree& tree, const juce::String& id)
{
    return tree.getChildWithProperty ("id", id);
}

inline double paramValueIn (const juce::ValueTree& tree, const juce::String& id)
{
    return (double) paramIn (tree, id).getProperty ("value");
}

inline void setParamValue (juce::ValueTree& tree, const juce::String& id, const juce::var& value)
{
    paramIn (tree, id).setProperty ("value", value, nullptr);
}
/** Turns both slots into trees written before the output filters had their own
    "off" values: no version mark, high-pass 10 Hz and low-pass 20000 Hz. */
inline void makeSlotsOlder (juce::XmlElement& document)
{
    for (auto* letter : { "A", "B" })
    {
        auto tree = slotTreeOf (document, letter);
        tree.removeProperty ("filterOffSentinelsVersion", nullptr);
        setParamValue (tree, "outputHpf", 10.0);
        setParamValue (tree, "outputLpf", 20000.0);
        setSlotTree (document, letter, tree);
    }
}
} // namespace StateDocuments
