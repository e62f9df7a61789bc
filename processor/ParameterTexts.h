#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Reads a typed number leniently: one unit suffix is dropped, anything else
    that is not a plain signed decimal reads as 0. */
float parseNumberFromText (juce::String text);

juce::String formatOutputHpfValue (float value);
juce::String formatOutputLpfValue (float value);
juce::String formatScHpfValue (float index);

/** The text functions that the parameter layout attaches to each parameter. */
namespace ParameterTexts
{
using FloatToText = std::function<juce::String (float, int)>;
using TextToFloat = std::function<float (const juce::String&)>;
using BoolToText  = std::function<juce::String (bool, int)>;
using TextToBool  = std::function<bool (const juce::String&)>;

struct FloatRule { FloatToText toText; TextToFloat fromText; };
struct BoolRule  { BoolToText toText;  TextToBool fromText; };

FloatRule decibel();
FloatRule milliseconds();
FloatRule mixPercent();
FloatRule drivePercent();
FloatRule detail();
FloatRule highPassFrequency();
FloatRule lowPassFrequency();
FloatRule sidechainFrequency();

BoolRule onOff();
BoolRule channelMode();
BoolRule knee();
BoolRule detector();
BoolRule releaseMode();
} // namespace ParameterTexts
