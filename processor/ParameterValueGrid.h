#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The resolution at which the user sees each parameter. Change tracking compares
    values on this grid, so a change too small to show never marks a slot changed.
    Every function reads the parameter's own range and allocates nothing. */

/** `value` rounded to a multiple of `step` (halves away from zero); `value` itself
    when either is not finite or `step` is not positive. */
double roundToStep (double value, double step);

/** A normalised value snapped to the grid on which the user edits that parameter. */
float canonicalNormalisedValue (const juce::AudioProcessorValueTreeState& tree, juce::StringRef id, float normalised);
float canonicalNormalisedValue (const juce::RangedAudioParameter* parameter, juce::StringRef id, float normalised);

/** A plain value as the user reads it (a number for each distinct display). */
double quantisePlainValue (const juce::AudioProcessorValueTreeState& tree, juce::StringRef id, double plain);
double quantisePlainValue (const juce::RangedAudioParameter* parameter, juce::StringRef id, double plain);

/** True when the two normalised values look the same to the user. */
bool parameterValuesMatch (const juce::AudioProcessorValueTreeState& tree, juce::StringRef id, float a, float b);
bool parameterValuesMatch (const juce::RangedAudioParameter* parameter, juce::StringRef id, float a, float b);
