/*
 * Formats knob and fader values as display text, and reads typed fader text back into a proportion
 * from 0 to 1. The two parsers strip the unit, give nothing when no number is left, and clamp the
 * rest, so a number out of range lands on the nearer end of the fader.
 */
#include "editor/ControlValueTexts.h"

#include "ui/DecimalText.h"

#include <cmath>

namespace
{
constexpr double detailRangeDb = 6.0;
constexpr double lowestFilterHz = 10.0;
constexpr double highestFilterHz = 20000.0;

/** Values this close to zero are shown as zero, so that nothing reads "-0.0". */
double withoutTinyValue (double value)
{
    return std::abs (value) < 0.05 ? 0.0 : value;
}

// Compares the finished text because a minus sign can outlast the numeric steps: -0.0 passes a
// clamp to 0..1 unchanged.
juce::String withoutNegativeZero (const juce::String& text, const char* negativeZero, const char* zero)
{
    return text == negativeZero ? juce::String (zero) : text;
}

juce::String wholePercent (double fraction)
{
    return juce::String (juce::roundToInt (fraction * 100.0)) + "%";
}

/** `text` without '%' and trimmed when it holds one; `hadPercent` says whether it did. */
juce::String withoutPercent (const juce::String& text, bool& hadPercent)
{
    hadPercent = text.containsChar ('%');
    return hadPercent ? text.removeCharacters ("%").trim() : text;
}
} // namespace

namespace ControlValueTexts
{
juce::String decibelText (double value)
{
    return withoutNegativeZero (juce::String (withoutTinyValue (value), 1), "-0.0", "0.0") + " dB";
}

juce::String releaseText (double value)
{
    return juce::String (juce::roundToInt (withoutTinyValue (value))) + " ms";
}

juce::String detailText (double proportion)
{
    const auto db = juce::jlimit (0.0, 1.0, proportion) * detailRangeDb;
    return withoutNegativeZero (juce::String (db, 2), "-0.00", "0.00") + " dB";
}

juce::String driveText (double proportion)
{
    return wholePercent (juce::jlimit (0.0, 1.0, proportion));
}

// The "OFF" tests round halves away from zero, as the parameters' own snapping does;
// the hertz shown round halves to even.
juce::String outputHpfText (double value)
{
    // 9.4 rounds to 9 and reads "OFF"; 9.5 rounds to 10 and reads "10".
    return std::round (value) < lowestFilterHz ? juce::String ("OFF") : juce::String (juce::roundToInt (value));
}

juce::String mixText (double value)
{
    // No clamp here, unlike the drive text: 1.2 reads "120%".
    return wholePercent (value);
}

juce::String outputLpfText (double value)
{
    // 20000.4 still reads "20000"; 20000.5 rounds to 20001 and reads "OFF".
    return std::round (value) > highestFilterHz ? juce::String ("OFF") : juce::String (juce::roundToInt (value));
}

std::optional<double> parseDetailProportion (const juce::String& text)
{
    bool percent = false;
    // Removes these letters wherever they stand, so "3 dB" and "3DB" both leave "3", and a lone
    // "dB" leaves nothing.
    const auto number = withoutPercent (text.trim(), percent).removeCharacters ("dDbB").trim();
    if (number.isEmpty())
        return std::nullopt;

    const auto typed = parseDecimalText (number);
    if (! typed.has_value())
        return std::nullopt;

    // Both forms meet in dB: "50%" becomes 3 dB and gives 0.5, as "3" does; "9" is held to 6 dB
    // and gives 1.0.
    const auto db = percent ? juce::jlimit (0.0, 100.0, *typed) / 100.0 * detailRangeDb : *typed;
    return juce::jlimit (0.0, detailRangeDb, db) / detailRangeDb;
}

std::optional<double> parseDriveProportion (const juce::String& text)
{
    bool percent = false;
    const auto number = withoutPercent (text.trim(), percent);
    if (number.isEmpty())
        return std::nullopt;

    const auto typed = parseDecimalText (number);
    if (! typed.has_value())
        return std::nullopt;

    // "75" and "75%" both give 0.75, and "150" gives 1.0.
    return juce::jlimit (0.0, 100.0, *typed) / 100.0;
}
} // namespace ControlValueTexts
