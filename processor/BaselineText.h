#pragma once

#include "processor/TrackedParameters.h"

#include <array>

/** The text form of a slot's baseline, as it is saved and copied: for every
    tracked id in index order "id=<normalised value with 9 decimals>;", nothing else. */
namespace BaselineText
{
using Values = std::array<float, TrackedParameters::count>;

juce::String format (const Values& values);

/** The lenient reading: malformed pieces and unknown names are skipped, values are
    limited to 0..1 and a later repeat wins. `values` starts at zero. True when at
    least one tracked id was given. */
bool parseLenient (const juce::String& text, Values& values);

/** The reading of a stored state: a piece without a name, a value that is not a
    strict number or a tracked id given two different values rejects the whole text;
    unknown names are skipped. True, with the given values written over `values`,
    when nothing rejected the text and at least one tracked id was given; otherwise
    false with `values` untouched. */
bool parseStrict (const juce::String& text, Values& values);
} // namespace BaselineText
