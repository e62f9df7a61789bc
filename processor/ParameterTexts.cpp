/*
 * Turns parameter values into the texts a user reads and typed text back into values. Each rule in
 * ParameterTexts pairs two lambdas without state, and the rules that take numbers read their text
 * through parseNumberFromText, which strips one unit and falls back to 0 for text it refuses. The
 * rule then applies its own scale and limits, so refused text ends up as whatever that rule makes
 * of 0. The frequency rules also share the format functions for display and treat "Off" as a
 * position beyond the audible limits they show.
 */
#include "processor/ParameterTexts.h"

#include "parameters/ParameterIds.h"

#include <cmath>
#include <limits>

namespace
{
// charactersToDrop has to equal the length of text, because the match is made with one and the cut
// with the other. Matching ignores case, but the "khz" entry is also compared exactly later on, so
// its spelling must stay lower case.
struct UnitSuffix
{
    const char* text;
    int charactersToDrop;
};

// Tested in this order; the first match is the only one removed.
constexpr UnitSuffix unitSuffixes[] = {
    { "%", 1 }, { "db", 2 }, { "ms", 2 }, { "khz", 3 }, { "hz", 2 },
    { "sec", 3 }, { "s", 1 }, { "x", 1 },
};

// Accepts "-.5", "+3" and "5."; refuses "1e5", "1,5", "--2", and also "" and "." because no digit
// was seen.
bool isPlainSignedDecimal (const juce::String& text)
{
    bool seenDigit = false;
    bool seenPoint = false;
    int index = 0;

    // The index advances on the sign's `continue` too, so a second sign, as in "+-3", is found at
    // index 1 and refused.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++index)
    {
        const auto c = p.getAndAdvance();

        if (c >= '0' && c <= '9')
            seenDigit = true;
        else if ((c == '+' || c == '-') && index == 0)
            continue;
        else if (c == '.' && ! seenPoint)
            seenPoint = true;
        else
            return false;
    }

    return seenDigit;
}

/** The number at the start of the text, as JUCE's lenient reader takes it, with
    an exponent of more than four digits cut to 9999 (or -9999): JUCE gathers the
    exponent in an int, which longer ones overflow, and either way the value is
    beyond every float. Nothing when the text does not start with a number. */
juce::String leadingNumberWithBoundedExponent (const juce::String& text)
{
    const auto start = text.getCharPointer().findEndOfWhitespace();
    auto p = start;
    const auto skipDigits = [&p] { while (p.isDigit()) ++p; };

    if (*p == '+' || *p == '-')
        ++p;
    skipDigits();
    if (*p == '.')
    {
        ++p;
        skipDigits();
    }
    const juce::String mantissa (start, p);

    if (*p != 'e' && *p != 'E')
        return mantissa;

    // An "e" without digits behind it is not an exponent: "2e" gives "2". At the end of the text
    // this points at the terminator, which is no digit either.
    auto exponent = p + 1;
    const bool negative = *exponent == '-';
    if (*exponent == '+' || *exponent == '-')
        ++exponent;
    if (! exponent.isDigit())
        return mantissa;

    // Leading zeros must not count towards the four digits: "1e00012" becomes "1e12". The look at
    // the next character keeps the last zero, so "1e000" becomes "1e0" and not a bare "1e".
    while (*exponent == '0' && (exponent + 1).isDigit())
        ++exponent;
    const auto digitsStart = exponent;
    while (exponent.isDigit())
        ++exponent;

    const juce::String digits (digitsStart, exponent);
    // "1e123456" comes out as "1e9999", "1e-123456" as "1e-9999".
    return mantissa + (negative ? "e-" : "e") + (digits.length() > 4 ? juce::String ("9999") : digits);
}

// A small negative value such as -0.004 rounds to "-0.00", which is shown without its sign.
juce::String twoDecimals (double value)
{
    auto text = juce::String (value, 2);
    return text == "-0.00" ? juce::String ("0.00") : text;
}

float roundHalfAwayFromZero (float value) { return std::round (value); }

bool trimmedIsOff (const juce::String& text) { return text.trim().equalsIgnoreCase ("off"); }
} // namespace

// "-6 dB" loses "db", is trimmed to "-6" and gives -6. Only one suffix goes, so "5 %%" leaves "5
// %", which is refused and gives 0.
float parseNumberFromText (juce::String text)
{
    text = text.trim();

    // The order matters where one suffix ends another: "hz" before "khz" would leave "1.5k", and
    // "s" before "ms" would leave "20m", both of which read as 0.
    for (const auto& suffix : unitSuffixes)
    {
        if (! text.endsWithIgnoreCase (suffix.text))
            continue;

        text = text.dropLastCharacters (suffix.charactersToDrop).trim();

        // The only unit that changes the number: "1.5 kHz" becomes the text of 1500. It is scaled
        // here, while the unit is still known, and the result goes through the same check as other
        // input.
        if (juce::String (suffix.text) == "khz")
            text = juce::String (leadingNumberWithBoundedExponent (text).getDoubleValue() * 1000.0);

        break;
    }

    // getDoubleValue alone would read "12abc" as 12, so the whole text is checked first.
    if (text.isEmpty() || ! isPlainSignedDecimal (text))
        return 0.0f;

    // Plain digits give no NaN, but a long run of them goes beyond the float
    // range (or to infinity): such a value is limited in double, so that it
    // reaches the parameter's end instead of overflowing the conversion.
    const auto value = text.getDoubleValue();
    if (std::isnan (value))
        return 0.0f;
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, value);
}

// The limit is tested on the rounded value, so 9.4 shows "Off" while 9.5 already shows "10 Hz".
juce::String formatOutputHpfValue (float value)
{
    if (roundHalfAwayFromZero (value) < 10.0f)
        return "Off";
    return juce::String (juce::roundToInt (value)) + " Hz";
}

// 20000.4 still shows "20000 Hz"; 20000.5 rounds to 20001 and shows "Off".
juce::String formatOutputLpfValue (float value)
{
    if (roundHalfAwayFromZero (value) > 20000.0f)
        return "Off";
    return juce::String (juce::roundToInt (value)) + " Hz";
}

// The parameter is a position, not a frequency: 0 is "Off", 1 is "10 Hz" and each step adds 1 Hz
// up to 241, "250 Hz". sidechainFrequency must apply the same offset of 9 the other way round.
juce::String formatScHpfValue (float index)
{
    const auto i = juce::roundToInt (index);
    if (i <= 0)
        return "Off";
    return juce::String (juce::jmin (i, 241) + 9) + " Hz";
}

namespace ParameterTexts
{
FloatRule decibel()
{
    return { [] (float v, int) { return twoDecimals (v) + " dB"; },
             [] (const juce::String& t) { return parseNumberFromText (t); } };
}

FloatRule milliseconds()
{
    return { [] (float v, int) { return juce::String (juce::roundToInt (v)) + " ms"; },
             [] (const juce::String& t) { return parseNumberFromText (t); } };
}

// The value is a fraction and the text a whole percentage: 0.456 shows "46%", and reading that
// back gives 0.46, not the value it came from.
FloatRule mixPercent()
{
    return { [] (float v, int) { return juce::String (juce::roundToInt (juce::jlimit (0.0f, 1.0f, v) * 100.0f)) + "%"; },
             [] (const juce::String& t) { return juce::jlimit (0.0f, 1.0f, parseNumberFromText (t) / 100.0f); } };
}

// Same scale as mixPercent but with two decimals, so 0.456 shows "45.60%".
FloatRule drivePercent()
{
    return { [] (float v, int) { return twoDecimals (juce::jlimit (0.0f, 1.0f, v) * 100.0f) + "%"; },
             [] (const juce::String& t) { return juce::jlimit (0.0f, 1.0f, parseNumberFromText (t) / 100.0f); } };
}

// The value runs from 0 to 10 and is shown as 0 to 6 dB. Typing "3 dB" gives 3 / 0.6 = 5, which
// shows "3.00 dB" again; "9 dB" is held at 10.
FloatRule detail()
{
    return { [] (float v, int) { return twoDecimals (juce::jlimit (0.0f, 10.0f, v) * 0.6f) + " dB"; },
             [] (const juce::String& t) { return juce::jlimit (0.0f, 10.0f, parseNumberFromText (t) / 0.6f); } };
}

FloatRule highPassFrequency()
{
    return { [] (float v, int) { return formatOutputHpfValue (v); },
             [] (const juce::String& t)
             {
                 // The word needs its own test, since the number reader would turn it into 0.
                 if (trimmedIsOff (t))
                     return ParameterIds::outputHpfOff;
                 const auto r = roundHalfAwayFromZero (parseNumberFromText (t));
                 // Text that is no number reads as 0 and so switches the filter off. Values above
                 // the top are held at 20000.
                 return r < 10.0f ? ParameterIds::outputHpfOff : juce::jmin (r, 20000.0f);
             } };
}

FloatRule lowPassFrequency()
{
    return { [] (float v, int) { return formatOutputLpfValue (v); },
             [] (const juce::String& t)
             {
                 if (trimmedIsOff (t))
                     return ParameterIds::outputLpfOff;
                 const auto r = roundHalfAwayFromZero (parseNumberFromText (t));
                 if (r > 20000.0f)
                     return ParameterIds::outputLpfOff;
                 // Here 0 is no "Off": unreadable text and low numbers both give 10, the lowest
                 // frequency, and only the word or a number above 20000 switches the filter off.
                 return juce::jmax (r, 10.0f);
             } };
}

FloatRule sidechainFrequency()
{
    return { [] (float v, int) { return formatScHpfValue (v); },
             [] (const juce::String& t)
             {
                 if (trimmedIsOff (t))
                     return 0.0f;
                 // Limited before rounding: an int cannot hold every float.
                 const auto f = juce::roundToInt (juce::jlimit (-1.0e6, 1.0e6, (double) parseNumberFromText (t)));
                 if (f < 10)
                     return 0.0f;
                 // "80 Hz" gives position 71, which formatScHpfValue shows as 80 Hz again; "400"
                 // is held at 241, shown as 250 Hz.
                 return (float) juce::jmin (juce::jmax (f - 9, 1), 241);
             } };
}

// Whole words only, unlike the rules below, which search inside the text. Anything unknown reads
// as off.
BoolRule onOff()
{
    return { [] (bool on, int) { return juce::String (on ? "On" : "Off"); },
             [] (const juce::String& t)
             {
                 const auto trimmed = t.trim();
                 return trimmed.equalsIgnoreCase ("on") || trimmed.equalsIgnoreCase ("true") || trimmed == "1";
             } };
}

// Either word is enough, so "mono" alone selects dual mono; all other text means stereo.
BoolRule channelMode()
{
    return { [] (bool on, int) { return juce::String (on ? "Dual Mono" : "Stereo"); },
             [] (const juce::String& t) { return t.containsIgnoreCase ("dual") || t.containsIgnoreCase ("mono"); } };
}

BoolRule knee()
{
    return { [] (bool on, int) { return juce::String (on ? "Soft" : "Hard"); },
             [] (const juce::String& t) { return t.containsIgnoreCase ("soft"); } };
}

BoolRule detector()
{
    return { [] (bool on, int) { return juce::String (on ? "Peak" : "RMS"); },
             [] (const juce::String& t) { return t.containsIgnoreCase ("peak"); } };
}

// Text without "auto", even empty text, selects manual.
BoolRule releaseMode()
{
    return { [] (bool on, int) { return juce::String (on ? "Auto" : "Manual"); },
             [] (const juce::String& t) { return t.containsIgnoreCase ("auto"); } };
}
} // namespace ParameterTexts
