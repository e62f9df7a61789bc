#pragma once

#include "ui/PanelStyle.h"

/** Paints one panel into `area`, all of it (shadows included) inside the panel's own
    rounded shape: the two shadows of the style, the gradient fill, the highlight band at
    the top, the edge band at the bottom and the border. Leaves the context as it was. */
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelStyle& style);

/** Paints one soft shadow of a panel at `area`: the panel's shape grown by `spread` on
    every side, moved down by `offsetY` and blurred by `blurRadius`, from the shared shadow
    cache. The shadow shows in its own colour, with the colour's alpha times the blurred
    shape as coverage; a colour of alpha 0 draws nothing. Leaves the context as it was. */
void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour,
                      int blurRadius, float spread, float offsetY);
