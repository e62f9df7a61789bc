#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** One A/B slot as read from a saved "TolvState" document, before anything of the
    processor changes. */
struct ParsedSlotState
{
    juce::MemoryBlock bytes;   // the normalised slot tree in binary XML form
    juce::String presetPath;
    juce::String baseText;     // canonical form, always complete
    juce::uint32 mask = 0;
    bool valid = false;
    bool dirty = false;
};

/** Reads slot `letter` ("A" or "B") of the document's root: its "STATE_<letter>"
    child (strict base-64 of a binary XML parameter document that must validate
    and normalise, older trees migrated), its preset path, and its baseline, read
    strictly and falling back to the slot's own values. */
ParsedSlotState parseSavedSlot (const juce::XmlElement& root, const juce::String& letter,
                                const juce::AudioProcessorValueTreeState& parameters);
