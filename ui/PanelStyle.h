#pragma once

#include <juce_graphics/juce_graphics.h>

/** How a floating surface of the window looks: two soft drop shadows (the panel's shape
    grown by a spread, moved down and blurred; a shadow colour of alpha 0 switches it
    off), a vertical gradient fill, a highlight band at the top, an edge band at the
    bottom, a border and a corner radius. Fifteen 32-bit words, in this order. */
struct PanelStyle
{
    juce::Colour shadow1Colour;
    int shadow1Radius = 52;
    float shadow1Spread = 8.0f;
    float shadow1OffsetY = 16.0f;

    juce::Colour shadow2Colour;
    int shadow2Radius = 28;
    float shadow2Spread = 2.0f;
    float shadow2OffsetY = 3.0f;

    juce::Colour fillTop;
    juce::Colour fillBottom;
    juce::Colour border;
    juce::Colour highlight;
    juce::Colour edge;

    float cornerRadius = 18.0f;
    float borderWidth = 1.0f;

    /** The dark panel of the info panels and the dialogs. */
    static PanelStyle standard();

    /** A lighter panel derived from a tint colour (the preset list). */
    static PanelStyle tinted (juce::Colour tint);
};
