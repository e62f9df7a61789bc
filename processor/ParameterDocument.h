#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The parameter document: a "PARAMETERS_TOLV" tree with one "PARAM" element
    ("id", "value") per parameter. It is the one format of preset files, shipped
    presets, slot snapshots and the live parameter tree.

    A stored number must follow a strict grammar, and one bad value rejects the
    whole document: a document either applies completely or changes nothing. */

/** Reads `text` (white space trimmed at both ends) as: optional sign, digits
    with at most one ".", at least one digit, then an optional exponent, and
    nothing else. Writes `value` whenever the text matches, and answers true only
    when the result is also finite. */
bool parseStrictNumber (const juce::String& text, double& value);

/** Checks a parsed document before anything else touches it: root tag of the
    parameter tree's type (any letter case), only childless PARAM elements below
    it, each with an id of a parameter and a strict number, and an id repeated
    only with the same value. */
bool validatePresetXml (const juce::XmlElement& document, const juce::AudioProcessorValueTreeState& parameters);

/** Turns `tree` into exactly one legal value per parameter: PARAMs of unknown,
    ignored or repeated ids are dropped, values are snapped to their ranges and
    missing parameters get their defaults. On failure `tree` is left as it was. */
bool normalisePresetTree (juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameters,
                          const juce::StringArray& ignoredIds);

/** Sets "value" on the first PARAM child whose id is `id`, or appends one. */
void setOrAddParamElement (juce::ValueTree& tree, const juce::String& id, double value);

/** Appends every "PARAM" tree at or below `tree`, depth first in document order. */
void collectParamElements (const juce::ValueTree& tree, juce::Array<juce::ValueTree>& elements);

/** One parameter's new normalised value. */
struct ParamValue
{
    juce::RangedAudioParameter* parameter = nullptr;
    float normalised = 0.0f;
};

/** The values that `document` names, in document order, snapped to their ranges:
    PARAMs of unknown ids or without a value are left out. */
std::vector<ParamValue> collectParamValues (const juce::AudioProcessorValueTreeState& parameters,
                                            const juce::ValueTree& document);

/** Sets each parameter named in `document`, in document order, notifying the
    host and every listener. True when at least one value was applied. */
bool applyParamValues (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& document);
