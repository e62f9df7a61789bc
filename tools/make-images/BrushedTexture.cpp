/*
 * Shifts the brightness of an image row by row to imitate brushed metal. Each row gets its own
 * random offset and slow sine wave, and the same shift is added to red, green and blue. The rows
 * draw from one seeded generator in order from the top, so a seed gives the same grain each time.
 */
#include "BrushedTexture.h"

#include <cmath>
#include <vector>

namespace artwork
{
namespace
{
/** A smooth random curve along one row: a few sine strokes of random length. */
struct RowGrain
{
    float offset, amplitude, frequency, phase;

    float at (int x) const
    {
        return offset + amplitude * std::sin (frequency * (float) x + phase);
    }
};

RowGrain makeRowGrain (juce::Random& random, float strength)
{
    // About 8% of the rows become stronger streaks: with a strength of 1.6 their offset reaches
    // 3.52 levels instead of 1.6. The braces evaluate left to right, which fixes the order of the
    // random draws.
    const auto streak = random.nextFloat();
    return { (random.nextFloat() * 2.0f - 1.0f) * strength * (streak > 0.92f ? 2.2f : 1.0f),
             random.nextFloat() * strength * 0.6f,
             0.002f + random.nextFloat() * 0.01f,
             random.nextFloat() * juce::MathConstants<float>::twoPi };
}

// Rounds, then clamps, so that 36 + 1.6 becomes 38 and 254 + 3 stops at 255 instead of wrapping to
// 1.
juce::uint8 shifted (juce::uint8 value, float delta)
{
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround ((float) value + delta));
}
} // namespace

void applyBrushedTexture (juce::Image& image, float strength, juce::int64 seed)
{
    juce::Random random (seed);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        const auto grain = makeRowGrain (random, strength);

        for (int x = 0; x < pixels.width; ++x)
        {
            auto colour = pixels.getPixelColour (x, y);
            const auto delta = grain.at (x);
            pixels.setPixelColour (x, y, juce::Colour (shifted (colour.getRed(), delta),
                                                       shifted (colour.getGreen(), delta),
                                                       shifted (colour.getBlue(), delta),
                                                       colour.getAlpha()));
        }
    }
}
} // namespace artwork
