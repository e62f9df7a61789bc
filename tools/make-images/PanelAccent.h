#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace artwork
{
/** One background variant: the neutral panel, or the panel lit in the colour
    of one compressor type (the window cross-fades between them). */
struct PanelAccent
{
    const char* fileName;
    juce::Colour colour; // logo, header line, the knobs' scale ends
    float glow;          // 0 = none; how strongly the accent tints the panel
};

inline const std::array<PanelAccent, 4> panelAccents { {
    { "TOLV_BG.png", juce::Colour (0xffd9d6cc), 0.0f },
    { "TOLV_BG_SKYBLUE.png", juce::Colour (0xff45c0f0), 1.0f },
    { "TOLV_BG_BLUE.png", juce::Colour (0xff3f73f2), 1.0f },
    { "TOLV_BG_PURPLE.png", juce::Colour (0xffa56be8), 1.0f },
} };
} // namespace artwork
