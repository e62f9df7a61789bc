#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** Writes `image` as an 8-bit RGBA PNG; the old file stays whole when the write fails. */
bool writePng (const juce::Image& image, const juce::File& target);
} // namespace artwork
