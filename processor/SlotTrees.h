#pragma once

#include "processor/BaselineText.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Edits of parameter trees ("PARAMETERS_TOLV" with one "PARAM" child per
    parameter) used when settings move between the live tree, the A/B slots and
    the saved state. */

/** Removes what belongs to the instance rather than to a slot: the property
    "isStateA" and every "bypassOn" PARAM. */
void stripSlotExclusions (juce::ValueTree& tree);

/** Removes every direct PARAM child whose "id" is `id`. */
void removeParamElement (juce::ValueTree& tree, const juce::String& id);

/** Replaces the destination's PARAM for `id` by a copy of the source's first one;
    false (the destination then has none) when the source has none. */
bool copyParamElement (const juce::ValueTree& source, juce::ValueTree& destination, const juce::String& id);

/** Sets every PARAM, at any depth, that names a parameter to its default plain value. */
void resetTreeToDefaults (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameters);

/** block = the binary XML form of the tree; false (and an empty block) when the
    tree gives no XML. */
bool stateTreeToBlock (const juce::ValueTree& tree, juce::MemoryBlock& block);

/** The normalised values of the tracked parameters in a slot tree: each PARAM's
    value (0 when it has none) snapped to a legal value of its parameter; 0 for a
    tracked id without parameter. */
BaselineText::Values trackedValuesOfTree (const juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameters);
