#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** Adds a fine horizontal brushed-metal grain to an opaque image. The grain
    varies slowly along each row, so the picture stays small as a PNG. */
void applyBrushedTexture (juce::Image& image, float strength, juce::int64 seed);
} // namespace artwork
