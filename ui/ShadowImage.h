#pragma once

#include <juce_graphics/juce_graphics.h>

/** The margin around a shadow's shape inside its image, wide enough for the blur to
    fade out: max(6, 2 r + 6). */
int shadowImagePadding (int blurRadius);

/** A soft shadow: the rounded rectangle (pad, pad, width, height) filled in `colour` (its
    alpha included) in a transparent software ARGB image of (width + 2 pad) x
    (height + 2 pad), blurred with the radius limited to 2..254. Sizes below 1 count as 1. */
juce::Image makeShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blurRadius);
