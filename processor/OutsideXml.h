#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Ours are at most three deep (a state, its slot, a PARAM); the rest is headroom. */
inline constexpr int outsideXmlMaxDepth = 16;

/** The one reader for XML that comes from outside: saved states, slot blocks,
    clipboard text and preset files. JUCE's parser recurses once per level and
    loops for ever on some inputs, so the text must first pass `hasStrictXmlShape`
    and be well-formed UTF-8 without NUL bytes. Null on refusal or parse error. */
std::unique_ptr<juce::XmlElement> readOutsideXml (const char* utf8, size_t numBytes);

/** The same for text that is already a juce::String (the clipboard). */
std::unique_ptr<juce::XmlElement> readOutsideXml (const juce::String& text);

/** True when the text follows a strict subset of the XML grammar that JUCE's
    parser reads exactly as written, nested at most `maxDepth` elements deep:
    an optional leading XML declaration; one root element; elements with
    quoted attribute values; text, comments, CDATA sections and the predefined
    or numeric character references inside elements; white space and comments
    outside the root. Everything else (other processing instructions, DOCTYPE
    and other declarations, unknown entities, stray or mismatched close tags,
    '<' inside an attribute value) is refused. The text must be valid UTF-8. */
bool hasStrictXmlShape (const char* utf8, size_t numBytes, int maxDepth);
