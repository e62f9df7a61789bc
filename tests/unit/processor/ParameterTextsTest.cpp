/*
 * Checks both directions between parameter values and the text a user sees or types.
 * parseNumberFromText turns typed text into a number, giving 0 for what it cannot read, and the
 * rules in ParameterTexts add scaling, limits and words such as "Off". The formatters do the
 * reverse, so the two sets of tables have to agree on scale and on where "Off" begins.
 */
#include "processor/ParameterTexts.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct ParseCase
{
    const char* text;
    float value;
};

struct FormatCase
{
    float value;
    const char* text;
};
} // namespace

TEST (ParseNumberFromText, ReadsPlainNumbersWithOneUnitSuffix)
{
    // One unit may follow the number, and of the units here only kHz scales it: 1.2 kHz is 1200,
    // but 1.5s stays 1.5. An unknown letter as in "4x" is ignored, while "20.5k" reads as 0, not
    // 20500. Exponents are not read in plain numbers, so "1e3" gives 0.
    const ParseCase cases[] = {
        { " -3.5 dB", -3.5f }, { "1.2 kHz", 1200.0f }, { "50%", 50.0f }, { "250ms", 250.0f }, { "1.5s", 1.5f },
        { "Off", 0.0f }, { "1e3", 0.0f }, { "12 dB!", 0.0f }, { "", 0.0f }, { "   ", 0.0f }, { "+7", 7.0f },
        { "-", 0.0f }, { ".5", 0.5f }, { "5.", 5.0f }, { "1.2.3", 0.0f }, { "3-4", 0.0f }, { "1 000", 0.0f },
        { "1,5", 0.0f }, { "2 sec", 2.0f }, { "4x", 4.0f }, { "100 HZ", 100.0f }, { "20.5k", 0.0f },
        { "1000 kHz", 0.0f }, // a product of a million or more is written in exponent form
        { "999.9 khz", 999900.0f }, { "5 dB dB", 0.0f }, { "nan", 0.0f }, { "inf", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (parseNumberFromText (c.text), c.value) << "\"" << c.text << "\"";
}

TEST (ParseNumberFromText, LimitsHugeNumbersToTheFloatRange)
{
    // 1 followed by 50 zeros still fits a double but not a float, while 400 nines overflow even
    // the double; both must end at the largest float.
    const auto largest = std::numeric_limits<float>::max();
    const auto fiftyZeros = juce::String::repeatedString ("0", 50);
    const auto manyDigits = juce::String::repeatedString ("9", 400);
    const struct
    {
        juce::String text;
        // Unlike plain numbers, those with kHz may carry an exponent: 1.5e-3 * 1000 = 1.5 and 2e2
        // * 1000 = 200000. An exponent of 4294967297 wrapped to 32 bits would become 1 and give
        // 10000, where 0 is expected.
        float value;
    } cases[] = {
        { "1" + fiftyZeros, largest },
        { "-1" + fiftyZeros + " dB", -largest },
        { manyDigits, largest },            // infinite as a double
        { "-" + manyDigits + "%", -largest },
        { "1e5555555555 kHz", 0.0f },       // a product of a million or more reads as 0
        { "1e-5555555555 kHz", 0.0f },
        { "1.5e-0000000000000000003 kHz", 1.5f },
        { "2e00000000000002 kHz", 200000.0f },
        { "1e4294967297 kHz", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parseNumberFromText (c.text), c.value) << c.text.substring (0, 60);
}

TEST (FrequencyFormatters, ShowOffOrWholeHertz)
{
    const FormatCase hpf[] = { { 0.0f, "Off" }, { 9.49f, "Off" }, { 9.5f, "10 Hz" }, { 200.0f, "200 Hz" },
                               { 20000.0f, "20000 Hz" } };
    for (const auto& c : hpf)
        EXPECT_EQ (formatOutputHpfValue (c.value), c.text) << c.value;

    const FormatCase lpf[] = { { 10.0f, "10 Hz" }, { 20000.0f, "20000 Hz" }, { 20000.5f, "Off" }, { 20001.0f, "Off" } };
    for (const auto& c : lpf)
        EXPECT_EQ (formatOutputLpfValue (c.value), c.text) << c.value;

    // The stored value is a position, not a frequency: 1..241 are shown 9 higher, as 10 to 250 Hz,
    // and 0 or less is off.
    const FormatCase sidechain[] = { { 0.0f, "Off" }, { -2.0f, "Off" }, { 1.0f, "10 Hz" }, { 20.0f, "29 Hz" },
                                     { 241.0f, "250 Hz" }, { 300.0f, "250 Hz" } };
    for (const auto& c : sidechain)
        EXPECT_EQ (formatScHpfValue (c.value), c.text) << c.value;
}

TEST (ValueTexts, FollowEachRule)
{
    using namespace ParameterTexts;
    // Plain rounding of -0.004 would show "-0.00 dB"; the sign has to go when the rounded number
    // is zero.
    EXPECT_EQ (decibel().toText (-0.004f, 0), "0.00 dB");
    EXPECT_EQ (decibel().toText (3.456f, 0), "3.46 dB");
    EXPECT_EQ (decibel().toText (-18.0f, 0), "-18.00 dB");
    EXPECT_EQ (milliseconds().toText (150.6f, 0), "151 ms");
    EXPECT_EQ (mixPercent().toText (0.5f, 0), "50%");
    EXPECT_EQ (mixPercent().toText (1.7f, 0), "100%");
    EXPECT_EQ (drivePercent().toText (0.1234f, 0), "12.34%");
    EXPECT_EQ (drivePercent().toText (1.0f, 0), "100.00%");
    // The detail amount runs to 10 but is shown in decibels at 0.6 per step, so 10 reads as 6.00
    // dB.
    EXPECT_EQ (detail().toText (10.0f, 0), "6.00 dB");
    EXPECT_EQ (onOff().toText (true, 0), "On");
    EXPECT_EQ (channelMode().toText (true, 0), "Dual Mono");
    EXPECT_EQ (knee().toText (false, 0), "Hard");
    EXPECT_EQ (detector().toText (false, 0), "RMS");
    EXPECT_EQ (releaseMode().toText (true, 0), "Auto");
}

TEST (TypedTexts, FollowEachRule)
{
    using namespace ParameterTexts;
    // The way back divides by 0.6: 3 dB is 5, and 7 dB would be 11.67 and is held at 10.
    EXPECT_FLOAT_EQ (detail().fromText ("3 dB"), 5.0f);
    EXPECT_FLOAT_EQ (detail().fromText ("7 dB"), 10.0f);
    EXPECT_FLOAT_EQ (mixPercent().fromText ("150%"), 1.0f);
    EXPECT_FLOAT_EQ (drivePercent().fromText ("-5"), 0.0f);
    EXPECT_FLOAT_EQ (lowPassFrequency().fromText ("OFF"), 20001.0f);
    // Text that cannot be read counts as 0, which the low-pass raises to its lower end of 10, not
    // to off.
    EXPECT_FLOAT_EQ (lowPassFrequency().fromText ("20.5k"), 10.0f);
    EXPECT_FLOAT_EQ (lowPassFrequency().fromText ("1.5 kHz"), 1500.0f);
    EXPECT_FLOAT_EQ (highPassFrequency().fromText (" off "), 0.0f);
    EXPECT_FLOAT_EQ (highPassFrequency().fromText ("9.4"), 0.0f);
    EXPECT_FLOAT_EQ (highPassFrequency().fromText ("99999"), 20000.0f);
    EXPECT_FLOAT_EQ (sidechainFrequency().fromText (" Off "), 0.0f);
    // Typed frequencies lose the offset of 9 again: 100 gives 91, 10 gives 1, 9 gives 0 (off), and
    // 500 would give 491 and is held at 241.
    EXPECT_FLOAT_EQ (sidechainFrequency().fromText ("100 Hz"), 91.0f);
    EXPECT_FLOAT_EQ (sidechainFrequency().fromText ("9 Hz"), 0.0f);
    EXPECT_FLOAT_EQ (sidechainFrequency().fromText ("10"), 1.0f);
    EXPECT_FLOAT_EQ (sidechainFrequency().fromText ("500"), 241.0f);
    // Every huge value reaches the parameter's end, as for the other rules.
    for (const char* huge : { "3000000000", "4294967808", "99999999999999999999999999999 Hz" })
        EXPECT_FLOAT_EQ (sidechainFrequency().fromText (huge), 241.0f) << huge;
    // This lies below the 32-bit integer range. Wrapped, it would become 1294967296 and land on
    // the upper end instead of 0.
    EXPECT_FLOAT_EQ (sidechainFrequency().fromText ("-3000000000"), 0.0f);
    EXPECT_FLOAT_EQ (highPassFrequency().fromText ("3000000000000000000000000000000000000000000"), 20000.0f);
    // The low-pass ends in its off value, so a huge frequency switches the filter off.
    EXPECT_FLOAT_EQ (lowPassFrequency().fromText ("3000000000000000000000000000000000000000000"), 20001.0f);
    EXPECT_TRUE (onOff().fromText ("TRUE"));
    EXPECT_TRUE (onOff().fromText (" on "));
    EXPECT_TRUE (onOff().fromText ("1"));
    // Switches compare words, not numbers: "1" is on, but "1.0" and unknown words are off.
    EXPECT_FALSE (onOff().fromText ("yes"));
    EXPECT_FALSE (onOff().fromText ("1.0"));
    EXPECT_TRUE (channelMode().fromText ("mono"));
    // Either word of "Dual Mono" is enough, in upper or lower case.
    EXPECT_TRUE (channelMode().fromText ("DUAL"));
    EXPECT_FALSE (channelMode().fromText ("stereo"));
    EXPECT_TRUE (knee().fromText ("Soft"));
    EXPECT_TRUE (detector().fromText ("peak"));
    EXPECT_TRUE (releaseMode().fromText ("AUTO release"));
}
