#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What the window's knobs and faders show as their value, and how the two faders'
    labels read a typed value. Pure functions, on the message thread or anywhere; the
    host's texts are the parameters' own and differ on purpose (fewer decimals, "OFF"). */
namespace ControlValueTexts
{
/** Input, threshold and output: one decimal and " dB"; never "-0.0". */
juce::String decibelText (double value);

/** Release: whole milliseconds (halves to even) and " ms". */
juce::String releaseText (double value);

/** The detail fader, from its proportion of length: 0..6 dB with two decimals. */
juce::String detailText (double proportion);

/** The drive fader, from its proportion of length: whole percent. */
juce::String driveText (double proportion);

/** Output high-pass: "OFF" below 10 Hz (halves rounded up), else whole hertz. */
juce::String outputHpfText (double value);

/** Mix: whole percent, unlimited. */
juce::String mixText (double value);

/** Output low-pass: "OFF" above 20000 Hz (halves rounded up), else whole hertz. */
juce::String outputLpfText (double value);

/** The detail fader's proportion for a typed text: dB (0..6, "dB" in any case and
    spaces allowed), or percent of 6 dB with '%'. Nothing for an empty or bad text. */
std::optional<double> parseDetailProportion (const juce::String& text);

/** The drive fader's proportion for a typed text: percent, with or without '%'.
    Nothing for an empty or bad text. */
std::optional<double> parseDriveProportion (const juce::String& text);
} // namespace ControlValueTexts
