/*
 * Checks the text form of a slot's baseline, a row of id=value; entries, and the two readers that
 * turn it back into values. The lenient reader clears all entries first, keeps what it can use and
 * reports whether a tracked id was present. The strict reader takes a text whole or not at all and
 * leaves entries the text doesn't name as they were.
 */
#include "processor/BaselineText.h"

#include <gtest/gtest.h>

namespace
{
// Gives each entry a known non-zero start, so a test can tell an entry that was cleared from one
// that was left alone.
BaselineText::Values filled (float value)
{
    BaselineText::Values values;
    values.fill (value);
    return values;
}

struct StrictCase
{
    const char* text;
    bool accepted;
    float inputGain;   // entry 0 afterwards
    float outputGain;  // entry 1 afterwards
};
} // namespace

TEST (BaselineText, WritesEveryTrackedIdWithNineDecimalsAndNothingElse)
{
    auto values = filled (0.5f);
    values[1] = 0.25f;
    // Entry 20 is the last one, so its value has to show up at the very end of the text, under
    // mode.
    values[20] = 1.0f;
    const auto text = BaselineText::format (values);

    EXPECT_TRUE (text.startsWith ("inputGain=0.500000000;outputGain=0.250000000;threshold=0.500000000;"));
    EXPECT_TRUE (text.endsWith ("kneeHard=0.500000000;mode=1.000000000;"));
    EXPECT_FALSE (text.containsChar (' '));
    // The text ends in a semicolon, which makes the tokenizer add one empty token after the last
    // entry.
    EXPECT_EQ (juce::StringArray::fromTokens (text, ";", "").size(), TrackedParameters::count + 1);
}

TEST (BaselineText, ReadsItsOwnTextBackExactly)
{
    BaselineText::Values values {};
    // The values are all different, so swapped entries would show, and most have no finite decimal
    // form: 1/23 is written as 0.043478261 and must still read back as the same float within the
    // comparison's tolerance.
    for (int i = 0; i < TrackedParameters::count; ++i)
        values[(size_t) i] = (float) i / 23.0f;

    BaselineText::Values lenient {}, strict {};
    ASSERT_TRUE (BaselineText::parseLenient (BaselineText::format (values), lenient));
    ASSERT_TRUE (BaselineText::parseStrict (BaselineText::format (values), strict));
    for (size_t i = 0; i < values.size(); ++i)
    {
        EXPECT_FLOAT_EQ (lenient[i], values[i]);
        EXPECT_FLOAT_EQ (strict[i], values[i]);
    }
}

TEST (BaselineText, LenientReadingSkipsWhatItCannotUse)
{
    struct Case { const char* text; bool given; float inputGain; float outputGain; };
    // Numbers are limited to 0 to 1, so 2 becomes 1 and -1 becomes 0. A tracked id with an
    // unreadable number still counts as given and reads as 0, and of two entries for one id the
    // later wins.
    const Case cases[] = {
        { "junk", false, 0.0f, 0.0f },
        { "", false, 0.0f, 0.0f },
        { "  ", false, 0.0f, 0.0f },
        { "inputGain=2;foo=1", true, 1.0f, 0.0f },
        { "=0.3;inputGain=0.4", true, 0.4f, 0.0f },
        { " inputGain = 0.25 ; outputGain=-1", true, 0.25f, 0.0f },
        { "inputGain=abc", true, 0.0f, 0.0f },
        { "inputGain=0.1;inputGain=0.7", true, 0.7f, 0.0f },
        { "inputGain=nan", true, 0.0f, 0.0f },
        { "foo=1", false, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        auto values = filled (0.9f);
        EXPECT_EQ (BaselineText::parseLenient (c.text, values), c.given) << c.text;
        EXPECT_FLOAT_EQ (values[0], c.inputGain) << c.text;
        EXPECT_FLOAT_EQ (values[1], c.outputGain) << c.text;
        // No text here names entry 2, so 0 instead of 0.9 proves the clearing, even where the
        // reader returns false.
        EXPECT_FLOAT_EQ (values[2], 0.0f) << c.text;
    }
}

TEST (BaselineText, StrictReadingRejectsTheWholeTextOrKeepsTheSlotsOwnValues)
{
    // The slot's own values are 0.5; a rejected text leaves them.
    const StrictCase cases[] = {
        { "inputGain=abc", false, 0.5f, 0.5f },
        { "inputGain=0.5;inputGain=0.6", false, 0.5f, 0.5f },
        { "inputGain=0.5;inputGain=0.50", true, 0.5f, 0.5f },
        { "inputGain=7;inputGain=1", true, 1.0f, 0.5f },   // both limit to 1
        { "foo=1", false, 0.5f, 0.5f },
        { "", false, 0.5f, 0.5f },
        { "=1", false, 0.5f, 0.5f },
        { "inputGain", false, 0.5f, 0.5f },
        { "inputGain=0.2;foo=bar", false, 0.5f, 0.5f },
        { "inputGain=1e999", false, 0.5f, 0.5f },
        { "inputGain=7", true, 1.0f, 0.5f },
        { " outputGain = 0.25 ;; foo=3 ;", true, 0.5f, 0.25f },
        { "inputGain=-2e-1", true, 0.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        auto values = filled (0.5f);
        EXPECT_EQ (BaselineText::parseStrict (c.text, values), c.accepted) << c.text;
        EXPECT_FLOAT_EQ (values[0], c.inputGain) << c.text;
        EXPECT_FLOAT_EQ (values[1], c.outputGain) << c.text;
        EXPECT_FLOAT_EQ (values[2], 0.5f) << c.text;
    }
}
