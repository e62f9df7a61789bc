// The blur against a direct computation: every output channel the tent-weighted sum of
// the 2 r + 1 pixels around it (edge pixels repeated), scaled by the radius's table
// entries, rows first and then columns, each pass stored as bytes.

#include "ui/ShadowImage.h"
#include "ui/StackBlur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
/** A plain copy of an image's stored bytes, `channels` per pixel. */
struct Bytes
{
    int width, height, channels;
    std::vector<std::uint8_t> data;

    size_t index (int x, int y, int c) const { return (size_t) ((y * width + x) * channels + c); }
    std::uint8_t& at (int x, int y, int c) { return data[index (x, y, c)]; }
    std::uint8_t at (int x, int y, int c) const { return data[index (x, y, c)]; }
};

Bytes bytesOf (const juce::Image& image)
{
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    Bytes b { bitmap.width, bitmap.height, bitmap.pixelStride, {} };
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            for (int c = 0; c < bitmap.pixelStride; ++c)
                b.data.push_back (bitmap.getPixelPointer (x, y)[c]);
    return b;
}

/** One pass over every line along one direction. */
void tentPass (Bytes& b, int radius, bool alongRows)
{
    const auto source = b;
    const auto lines = alongRows ? b.height : b.width;
    const auto length = alongRows ? b.width : b.height;
    const std::uint64_t mul = StackBlur::multiplier[(size_t) radius];
    const auto shr = StackBlur::shift[(size_t) radius];

    for (int line = 0; line < lines; ++line)
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < b.channels; ++c)
            {
                std::uint64_t sum = 0;
                for (int k = -radius; k <= radius; ++k)
                {
                    const auto j = juce::jlimit (0, length - 1, i + k);
                    const auto value = alongRows ? source.at (j, line, c) : source.at (line, j, c);
                    sum += (std::uint64_t) value * (std::uint64_t) (radius + 1 - std::abs (k));
                }
                (alongRows ? b.at (i, line, c) : b.at (line, i, c)) = (std::uint8_t) ((sum * mul) >> shr);
            }
}

Bytes referenceBlur (Bytes b, int radius)
{
    tentPass (b, radius, true);
    tentPass (b, radius, false);
    return b;
}

juce::Image noiseImage (juce::Image::PixelFormat format, int width, int height, int seed)
{
    juce::Image image (format, width, height, true, juce::SoftwareImageType());
    juce::Random random (seed);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            auto* p = bitmap.getPixelPointer (x, y);
            if (format == juce::Image::ARGB)
            {
                // Premultiplied: no colour byte above the alpha byte.
                const auto alpha = (juce::uint8) random.nextInt (256);
                bitmap.setPixelColour (x, y, juce::Colour ((juce::uint8) random.nextInt (alpha + 1),
                                                           (juce::uint8) random.nextInt (alpha + 1),
                                                           (juce::uint8) random.nextInt (alpha + 1), alpha));
            }
            else
                for (int c = 0; c < bitmap.pixelStride; ++c)
                    p[c] = (juce::uint8) random.nextInt (256);
        }
    return image;
}

struct BlurCase
{
    juce::Image::PixelFormat format;
    int width, height, radius;
};

class StackBlurAgainstReference : public ::testing::TestWithParam<BlurCase> {};

TEST_P (StackBlurAgainstReference, MatchesTheDirectTentSumExactly)
{
    const auto& c = GetParam();
    auto image = noiseImage (c.format, c.width, c.height, c.width * 31 + c.radius);
    const auto expected = referenceBlur (bytesOf (image), juce::jmin (c.radius, StackBlur::maximumRadius));

    blurImage (image, c.radius);

    const auto actual = bytesOf (image);
    ASSERT_EQ (actual.channels, expected.channels);
    int differing = 0;
    for (size_t i = 0; i < actual.data.size(); ++i)
        if (actual.data[i] != expected.data[i] && differing++ < 5)
            ADD_FAILURE() << "byte " << i << " (pixel " << (int) i / actual.channels << ") is " << (int) actual.data[i]
                          << ", the tent sum gives " << (int) expected.data[i];
    EXPECT_EQ (differing, 0);
}

// Radii smaller and larger than the image (lines shorter than the stack repeat their
// edge pixels), each pixel format, and one radius beyond the tables' end.
INSTANTIATE_TEST_SUITE_P (
    Shapes, StackBlurAgainstReference,
    ::testing::Values (BlurCase { juce::Image::ARGB, 17, 11, 2 }, BlurCase { juce::Image::ARGB, 9, 13, 5 },
                       BlurCase { juce::Image::ARGB, 6, 4, 20 }, BlurCase { juce::Image::ARGB, 1, 7, 3 },
                       BlurCase { juce::Image::ARGB, 12, 3, 400 }, BlurCase { juce::Image::RGB, 14, 9, 3 },
                       BlurCase { juce::Image::RGB, 5, 5, 8 }, BlurCase { juce::Image::SingleChannel, 19, 8, 4 },
                       BlurCase { juce::Image::SingleChannel, 3, 21, 1 }));

TEST (StackBlur, RadiusBelowOneLeavesTheImageAsItIs)
{
    auto image = noiseImage (juce::Image::ARGB, 8, 8, 3);
    const auto before = bytesOf (image);
    blurArgbImage (image, 0);
    blurArgbImage (image, -4);
    EXPECT_EQ (bytesOf (image).data, before.data);
}

TEST (StackBlur, TablesApproximateOneOverTheTentWeight)
{
    // Each shift is the largest that keeps its multiplier (2^shift / (r + 1)^2 rounded up)
    // within 512; the first and last entries are the published ones.
    for (int r = 0; r <= StackBlur::maximumRadius; ++r)
    {
        const auto weight = (std::uint64_t) (r + 1) * (std::uint64_t) (r + 1);
        const int shift = StackBlur::shift[(size_t) r];
        const auto multiplier = ((std::uint64_t) 1 << shift) / weight + (((std::uint64_t) 1 << shift) % weight != 0);
        EXPECT_EQ (StackBlur::multiplier[(size_t) r], multiplier) << "radius " << r;
        EXPECT_LE (multiplier, 512u) << "radius " << r;
        EXPECT_GT (((std::uint64_t) 2 << shift) / weight + (((std::uint64_t) 2 << shift) % weight != 0), 512u)
            << "radius " << r << ": a larger shift would also fit";
    }

    const std::vector<int> firstMultipliers { 512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271 };
    for (size_t i = 0; i < firstMultipliers.size(); ++i)
        EXPECT_EQ (StackBlur::multiplier[i], firstMultipliers[i]);
    EXPECT_EQ (StackBlur::multiplier[252], 263);
    EXPECT_EQ (StackBlur::multiplier[253], 261);
    EXPECT_EQ (StackBlur::multiplier[254], 259);
    const std::vector<int> firstShifts { 9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16 };
    for (size_t i = 0; i < firstShifts.size(); ++i)
        EXPECT_EQ (StackBlur::shift[i], firstShifts[i]);
    EXPECT_EQ (StackBlur::shift[254], 24);
}

TEST (ShadowImage, IsTheFilledShapeBlurredOnItsPremultipliedBytes)
{
    // A small shadow rebuilt here: the rounded rectangle drawn into a padded transparent
    // image, then the reference blur on its stored bytes.
    const auto colour = juce::Colour (0xc8203040u);
    const int width = 10, height = 6, radius = 3;
    const auto pad = 2 * radius + 6;

    juce::Image shape (juce::Image::ARGB, width + 2 * pad, height + 2 * pad, true, juce::SoftwareImageType());
    {
        juce::Graphics g (shape);
        g.setColour (colour);
        g.fillRoundedRectangle ((float) pad, (float) pad, (float) width, (float) height, 3.0f);
    }
    const auto expected = referenceBlur (bytesOf (shape), radius);

    const auto shadow = makeShadowImage (width, height, 3.0f, colour, radius);
    ASSERT_EQ (shadow.getFormat(), juce::Image::ARGB);
    ASSERT_EQ (shadow.getWidth(), width + 2 * pad);
    ASSERT_EQ (shadow.getHeight(), height + 2 * pad);
    EXPECT_EQ (bytesOf (shadow).data, expected.data);

    // The blur spreads the shape's coverage out toward the padding without reaching its edge.
    EXPECT_GT (shadow.getPixelAt (pad - 2, pad + height / 2).getAlpha(), 0);
    EXPECT_EQ (shadow.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (ShadowImage, RadiusIsLimitedToTheTables)
{
    // Below 2 blurs with 2 (the padding still follows the radius given: 2 x 1 + 6); above
    // 254 with 254.
    const auto colour = juce::Colours::black;
    auto small = makeShadowImage (4, 4, 0.0f, colour, 1);
    juce::Image shape (juce::Image::ARGB, 4 + 16, 4 + 16, true, juce::SoftwareImageType());
    {
        juce::Graphics g (shape);
        g.setColour (colour);
        g.fillRoundedRectangle (8.0f, 8.0f, 4.0f, 4.0f, 0.0f);
    }
    EXPECT_EQ (bytesOf (small).data, referenceBlur (bytesOf (shape), 2).data);

    const auto big = makeShadowImage (2, 2, 0.0f, colour, 300);
    EXPECT_EQ (big.getWidth(), 2 + 2 * (2 * 300 + 6));
    EXPECT_EQ (makeShadowImage (0, -5, 4.0f, colour, 2).getBounds(), juce::Rectangle<int> (0, 0, 1 + 20, 1 + 20));
}
} // namespace
