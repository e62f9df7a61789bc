#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

/** Stack Blur (Mario Klingemann's algorithm): a fast approximation of a Gaussian blur,
    every 8-bit channel on its own, rows first, then columns. Each output is the
    tent-weighted sum of the 2 r + 1 pixels around it (weights 1, 2, ..., r + 1, ..., 2, 1;
    the edge pixel repeated beyond both ends of a line) times `multiplier[r]`, shifted right
    by `shift[r]`, which together approximate a division by (r + 1)^2.

    The image is changed in place; ARGB images are blurred on their stored, premultiplied
    bytes. A radius below 1 leaves the image as it is, one above 254 blurs with 254. */
namespace StackBlur
{
constexpr int maximumRadius = 254;

extern const std::array<std::uint16_t, maximumRadius + 1> multiplier;
extern const std::array<std::uint8_t, maximumRadius + 1> shift;
} // namespace StackBlur

/** Four channels per pixel. */
void blurArgbImage (juce::Image& image, int radius);

/** Three channels per pixel. */
void blurRgbImage (juce::Image& image, int radius);

/** One channel per pixel. */
void blurSingleChannelImage (juce::Image& image, int radius);

/** Picks the member of the family that suits the image's pixel format. */
void blurImage (juce::Image& image, int radius);
