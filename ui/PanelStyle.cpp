/*
 * Builds the two ready-made panel styles on top of the defaults in the struct. standard() uses
 * fixed colours, while tinted() derives its fill and second shadow from one colour through
 * lightened() and darkened(). A field that a factory doesn't assign keeps its default, so changing
 * a default in the struct can change either style.
 */
#include "ui/PanelStyle.h"

namespace
{
// Single-precision 1 / 1.24 and 1 / 1.16: the tinted colours are computed in float and
// truncated, so these exact values decide the bytes.
constexpr float oneOver1_24 = 0.8064516f;
constexpr float oneOver1_16 = 0.862069f;

// Drops the fraction before clamping to 0..255; rounding instead would shift some channels by one.
juce::uint8 truncatedByte (float value)
{
    return (juce::uint8) juce::jlimit (0, 255, (int) value);
}

/** Each channel moved toward white: c -> 255 - (255 - c) * factor. */
juce::Colour lightened (juce::Colour c, float factor, juce::uint8 alpha)
{
    // For a channel of 76 and the factor 1 / 1.16: 255 - 179 * 0.862069 = 100.69, which becomes
    // 100. White stays white, and the alpha of c is ignored in favour of the parameter.
    const auto channel = [factor] (juce::uint8 v) { return truncatedByte (255.0f - (255.0f - (float) v) * factor); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), alpha);
}

/** Each channel scaled toward black: c -> c * factor. */
juce::Colour darkened (juce::Colour c, float factor, juce::uint8 alpha)
{
    // For a channel of 76 and the factor 1 / 1.24: 76 * 0.8064516 = 61.29, which becomes 61.
    const auto channel = [factor] (juce::uint8 v) { return truncatedByte ((float) v * factor); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), alpha);
}

juce::Colour blackWithAlpha (juce::uint8 alpha)
{
    return juce::Colour ((juce::uint8) 0, (juce::uint8) 0, (juce::uint8) 0, alpha);
}

juce::Colour whiteWithAlpha (juce::uint8 alpha)
{
    return juce::Colour ((juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 255, alpha);
}
} // namespace

PanelStyle PanelStyle::standard()
{
    PanelStyle s;
    // The first shadow gets just its colour here; its radius 52, spread 8 and offset 16 are the
    // struct's defaults.
    s.shadow1Colour = blackWithAlpha (122);
    s.shadow2Colour = blackWithAlpha (59);
    s.shadow2Radius = 32;
    s.shadow2Spread = 4.0f;
    s.shadow2OffsetY = 5.0f;
    s.fillTop = juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f);
    s.fillBottom = juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f);
    s.border = juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.2f);
    s.highlight = juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.1f);
    s.edge = blackWithAlpha (61);
    return s;
}

PanelStyle PanelStyle::tinted (juce::Colour tint)
{
    PanelStyle s;
    s.shadow1Colour = blackWithAlpha (76);
    s.shadow1Radius = 36;
    s.shadow1Spread = 5.0f;
    s.shadow1OffsetY = 10.0f;
    // Unlike the first shadow this one is lighter than the tint, so it brightens what it covers
    // when the tint is dark.
    s.shadow2Colour = lightened (tint, oneOver1_24, 36);
    s.shadow2Radius = 24;
    s.shadow2Spread = 2.0f;
    s.shadow2OffsetY = 2.0f;
    s.fillTop = lightened (tint, oneOver1_16, 230);
    s.fillBottom = darkened (tint, oneOver1_24, 214);
    s.border = whiteWithAlpha (46);
    s.highlight = whiteWithAlpha (8);
    s.edge = blackWithAlpha (46);
    return s;
}
