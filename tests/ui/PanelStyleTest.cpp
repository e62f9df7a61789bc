// The two panel looks, word for word as the panel record lays them out: colours as
// ARGB, radii as ints, spreads, offsets, corner and border widths as float bits.

#include "ui/Palette.h"
#include "ui/PanelStyle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <type_traits>

namespace
{
static_assert (sizeof (PanelStyle) == 15 * sizeof (juce::uint32), "fifteen 32-bit words");
static_assert (std::is_standard_layout_v<PanelStyle>);

using Words = std::array<juce::uint32, 15>;

Words wordsOf (const PanelStyle& style)
{
    Words words {};
    std::memcpy (words.data(), &style, sizeof (style));
    return words;
}

juce::uint32 bitsOf (float f)
{
    juce::uint32 bits;
    std::memcpy (&bits, &f, sizeof (bits));
    return bits;
}

juce::uint32 bitsOf (int i)
{
    return (juce::uint32) i;
}

/** The words in record order: shadow 1 (colour, radius, spread, offset), shadow 2 (the
    same), fill top and bottom, border, highlight, edge, corner radius, border width. */
Words expectedWords (juce::uint32 shadow1, int radius1, float spread1, float offset1, juce::uint32 shadow2,
                     int radius2, float spread2, float offset2, juce::uint32 fillTop, juce::uint32 fillBottom,
                     juce::uint32 border, juce::uint32 highlight, juce::uint32 edge)
{
    return { shadow1, bitsOf (radius1), bitsOf (spread1), bitsOf (offset1),
             shadow2, bitsOf (radius2), bitsOf (spread2), bitsOf (offset2),
             fillTop, fillBottom, border, highlight, edge, bitsOf (18.0f), bitsOf (1.0f) };
}

struct StyleCase
{
    const char* name;
    PanelStyle style;
    Words expected;
};

class PanelStyleWords : public ::testing::TestWithParam<StyleCase> {};

TEST_P (PanelStyleWords, MatchByteForByte)
{
    const auto& c = GetParam();
    const auto actual = wordsOf (c.style);
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ (actual[i], c.expected[i]) << c.name << " word " << i << ": 0x" << std::hex << actual[i]
                                             << " instead of 0x" << c.expected[i];
}

// Float colours round to the nearest byte (0.06 -> 15, 0.07 -> 18, 0.87 -> 222, 0.01 -> 3,
// 0.02 -> 5, 0.82 -> 209, 0.2 -> 51, 0.1 -> 26); tinted channels are truncated:
// grey 76 gives 110 (shadow 2), 100 (fill top) and 61 (fill bottom).
INSTANTIATE_TEST_SUITE_P (
    Looks, PanelStyleWords,
    ::testing::Values (
        StyleCase { "standard", PanelStyle::standard(),
                    expectedWords (0x7a000000u, 52, 8.0f, 16.0f, 0x3b000000u, 32, 4.0f, 5.0f, 0xde0f0f12u,
                                   0xd1030305u, 0x33ffffffu, 0x1affffffu, 0x3d000000u) },
        StyleCase { "tinted outline grey", PanelStyle::tinted (Palette::outlineGrey),
                    expectedWords (0x4c000000u, 36, 5.0f, 10.0f, 0x246e6e6eu, 24, 2.0f, 2.0f, 0xe6646464u,
                                   0xd63d3d3du, 0x2effffffu, 0x08ffffffu, 0x2e000000u) },
        // Channels apart, and the extremes: 0 -> 49 / 35 / 0, 255 -> 255 / 255 / 205,
        // 0x4c (76) -> 110 / 100 / 61; the tint's own alpha plays no part.
        StyleCase { "tinted mixed channels", PanelStyle::tinted (juce::Colour (0x80ff004cu)),
                    expectedWords (0x4c000000u, 36, 5.0f, 10.0f, 0x24ff316eu, 24, 2.0f, 2.0f, 0xe6ff2364u,
                                   0xd6cd003du, 0x2effffffu, 0x08ffffffu, 0x2e000000u) }),
    [] (const ::testing::TestParamInfo<StyleCase>& testInfo) {
        return juce::String (testInfo.param.name).replaceCharacter (' ', '_').toStdString();
    });
} // namespace
