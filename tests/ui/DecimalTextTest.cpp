// The strict reader of typed numbers, in the C locale and under a comma locale.

#include "ui/DecimalText.h"
#include "ui/support/ScopedCommaLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
// One typed text and what the reader must make of it.
struct Reading
{
    const char* text;
    // Empty when the text must be refused as a whole, which is not the same as reading it as 0.
    std::optional<double> value;
};

// Comma and point are both accepted as the separator, but only one of them and only once. Digits
// may be missing on one side of it ("5." and ".5"), not on both ("."). Spaces are dropped at the
// ends but refused between digits, so "1 000" is no number.
const Reading readings[] = {
    { "12,5", 12.5 },
    { "12.5", 12.5 },
    { "  -3.456 ", -3.456 },
    { "+7", 7.0 },
    { "-0", 0.0 },
    { "0.29", 0.29 },
    { "5.", 5.0 },
    { ".5", 0.5 },
    { ",5", 0.5 },
    { "-,25", -0.25 },
    { "007", 7.0 },
    { "19.99", 19.99 },
    { "12.5.1", std::nullopt },
    { "1,2,3", std::nullopt },
    { "1.5,2", std::nullopt },
    { "1e3", std::nullopt },
    { "1E3", std::nullopt },
    { "5-", std::nullopt },
    { "--5", std::nullopt },
    { "+-5", std::nullopt },
    { "-", std::nullopt },
    { ".", std::nullopt },
    { ",", std::nullopt },
    { "", std::nullopt },
    { "   ", std::nullopt },
    { "3 dB", std::nullopt },
    { "3dB", std::nullopt },
    { "1 000", std::nullopt },
    { "0x10", std::nullopt },
    { "inf", std::nullopt },
    { "nan", std::nullopt },
    { "\xd9\xa3", std::nullopt },   // an Arabic-Indic digit three
};

std::string describe (const std::optional<double>& v)
{
    return v ? std::to_string (*v) : std::string ("no value");
}

// The context goes into each failure message, because the same table runs under two locales.
void expectAllReadings (const char* context)
{
    for (const auto& r : readings)
    {
        const auto got = parseDecimalText (juce::String::fromUTF8 (r.text));
        // The assertion also guards the dereference below. It ends this helper at the first
        // mismatch, while the calling test goes on.
        ASSERT_EQ (got.has_value(), r.value.has_value())
            << context << ": \"" << r.text << "\" gave " << describe (got);
        if (r.value)
        {
            // Allows a few units in the last place, and takes -0.0 as equal to 0.0.
            EXPECT_DOUBLE_EQ (*got, *r.value) << context << ": \"" << r.text << "\"";
        }
    }
}

TEST (DecimalText, ReadsSignDigitsAndOneSeparatorOnly)
{
    expectAllReadings ("C locale");
}

TEST (DecimalText, ANumberTooLargeForADoubleIsNoValue)
{
    // This is 1e400, above the largest double of about 1.8e308. The 301 digits read below show
    // that length alone is no reason to refuse.
    const auto huge = "1" + juce::String::repeatedString ("0", 400);
    EXPECT_FALSE (parseDecimalText (huge).has_value());
    EXPECT_DOUBLE_EQ (*parseDecimalText ("1" + juce::String::repeatedString ("0", 300)), 1e300);
}

struct Truncation
{
    const char* text;
    // How many digits after the separator are kept; the rest are cut, not rounded, so "4.999999"
    // with 2 gives 4.99.
    int decimals;
    std::optional<double> value;
};

TEST (DecimalText, TruncatedReadingCutsTheDigitsAsTyped)
{
    const Truncation cases[] = {
        { "2.3", 2, 2.3 },        // 2.3 * 100 is 229.99999999999997 in binary
        { "0.29", 2, 0.29 },
        { "8.2", 2, 8.2 },
        { "19.99", 2, 19.99 },
        { "-3.456", 2, -3.45 },
        { "1,239", 2, 1.23 },
        { "4.999999", 2, 4.99 },
        { "-0.001", 2, 0.0 },
        { "7", 2, 7.0 },
        { "7.", 2, 7.0 },
        { "12.5", 0, 12.0 },
        { "12.5x", 2, std::nullopt },
        { "1.2.3", 2, std::nullopt },
        { "1.234e2", 2, std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto got = parseTruncatedDecimalText (c.text, c.decimals);
        ASSERT_EQ (got.has_value(), c.value.has_value()) << "\"" << c.text << "\" gave " << describe (got);
        if (c.value)
        {
            // Compared exactly: scaling 2.3 by 100, truncating and dividing would give 2.29.
            EXPECT_EQ (*got, *c.value) << "\"" << c.text << "\" must give the double nearest the digits typed";
        }
    }
}

TEST (DecimalText, ReadsTheSameUnderACommaLocale)
{
    // A named object, so that it lives to the end of the test; a temporary would be gone before
    // the first reading.
    const ScopedCommaLocale commaLocale;
    if (! commaLocale.isActive())
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled here";

    // The C library now reads "1.5" as 1: what a locale-bound conversion would give.
    ASSERT_EQ (std::strtod ("1.5", nullptr), 1.0) << commaLocale.getName();

    expectAllReadings (commaLocale.getName().toRawUTF8());
    EXPECT_EQ (*parseTruncatedDecimalText ("2.3", 2), 2.3);
}
} // namespace
