#include "ui/StackBlur.h"

#include <vector>

namespace StackBlur
{
// clang-format off
const std::array<std::uint16_t, maximumRadius + 1> multiplier {
    512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512,
    454, 405, 364, 328, 298, 271, 496, 456, 420, 388, 360, 335, 312, 292, 273, 512,
    482, 454, 428, 405, 383, 364, 345, 328, 312, 298, 284, 271, 259, 496, 475, 456,
    437, 420, 404, 388, 374, 360, 347, 335, 323, 312, 302, 292, 282, 273, 265, 512,
    497, 482, 468, 454, 441, 428, 417, 405, 394, 383, 373, 364, 354, 345, 337, 328,
    320, 312, 305, 298, 291, 284, 278, 271, 265, 259, 507, 496, 485, 475, 465, 456,
    446, 437, 428, 420, 412, 404, 396, 388, 381, 374, 367, 360, 354, 347, 341, 335,
    329, 323, 318, 312, 307, 302, 297, 292, 287, 282, 278, 273, 269, 265, 261, 512,
    505, 497, 489, 482, 475, 468, 461, 454, 447, 441, 435, 428, 422, 417, 411, 405,
    399, 394, 389, 383, 378, 373, 368, 364, 359, 354, 350, 345, 341, 337, 332, 328,
    324, 320, 316, 312, 309, 305, 301, 298, 294, 291, 287, 284, 281, 278, 274, 271,
    268, 265, 262, 259, 257, 507, 501, 496, 491, 485, 480, 475, 470, 465, 460, 456,
    451, 446, 442, 437, 433, 428, 424, 420, 416, 412, 408, 404, 400, 396, 392, 388,
    385, 381, 377, 374, 370, 367, 363, 360, 357, 354, 350, 347, 344, 341, 338, 335,
    332, 329, 326, 323, 320, 318, 315, 312, 310, 307, 304, 302, 299, 297, 294, 292,
    289, 287, 285, 282, 280, 278, 275, 273, 271, 269, 267, 265, 263, 261, 259
};

const std::array<std::uint8_t, maximumRadius + 1> shift {
     9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17,
    17, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24
};
// clang-format on
} // namespace StackBlur

namespace
{
/** One row or column: `count` pixels of `Channels` bytes, `step` bytes apart. */
template <int Channels>
struct PixelLine
{
    std::uint8_t* first;
    int step;
    int count;

    std::uint8_t* at (int i) const noexcept { return first + (std::ptrdiff_t) i * step; }
};

/** Blurs one line in place. The stack holds the 2 r + 1 pixels of the current window;
    `sum` is their tent-weighted sum, `sumIn` the sum of the window's leading half (the
    pixels still gaining weight) and `sumOut` that of its trailing half (losing weight),
    so each step moves the window by one pixel with a few additions. */
template <int Channels>
void blurLine (const PixelLine<Channels>& line, int radius, std::vector<std::uint8_t>& stack)
{
    const auto div = 2 * radius + 1;
    const auto last = line.count - 1;
    const std::uint64_t mul = StackBlur::multiplier[(size_t) radius];
    const auto shr = StackBlur::shift[(size_t) radius];

    constexpr auto channelCount = (size_t) Channels;
    std::uint32_t sum[channelCount] = {}, sumIn[channelCount] = {}, sumOut[channelCount] = {};
    const auto slot = [&stack] (int i) { return stack.data() + (size_t) i * Channels; };

    for (int i = 0; i <= radius; ++i)
    {
        const auto* p = line.at (0);
        for (int c = 0; c < Channels; ++c)
        {
            slot (i)[c] = p[c];
            sum[c] += p[c] * (std::uint32_t) (i + 1);
            sumOut[c] += p[c];
        }
    }

    for (int i = 1; i <= radius; ++i)
    {
        const auto* p = line.at (juce::jmin (i, last));
        for (int c = 0; c < Channels; ++c)
        {
            slot (i + radius)[c] = p[c];
            sum[c] += p[c] * (std::uint32_t) (radius + 1 - i);
            sumIn[c] += p[c];
        }
    }

    auto sp = radius;
    auto xp = juce::jmin (radius, last);

    for (int x = 0; x < line.count; ++x)
    {
        auto* out = line.at (x);
        for (int c = 0; c < Channels; ++c)
        {
            out[c] = (std::uint8_t) ((sum[c] * mul) >> shr);
            sum[c] -= sumOut[c];
        }

        auto start = sp + div - radius;
        if (start >= div)
            start -= div;

        if (xp < last)
            ++xp;

        const auto* in = line.at (xp);
        auto* leaving = slot (start);
        for (int c = 0; c < Channels; ++c)
        {
            sumOut[c] -= leaving[c];
            leaving[c] = in[c];
            sumIn[c] += in[c];
            sum[c] += sumIn[c];
        }

        if (++sp >= div)
            sp = 0;

        const auto* centre = slot (sp);
        for (int c = 0; c < Channels; ++c)
        {
            sumOut[c] += centre[c];
            sumIn[c] -= centre[c];
        }
    }
}

template <int Channels>
void blurChannels (juce::Image& image, int radius)
{
    if (! image.isValid() || radius < 1)
        return;

    radius = juce::jmin (radius, StackBlur::maximumRadius);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    if (data.pixelStride != Channels)
        return;

    std::vector<std::uint8_t> stack ((size_t) ((2 * radius + 1) * Channels));

    for (int y = 0; y < data.height; ++y)
        blurLine (PixelLine<Channels> { data.getLinePointer (y), data.pixelStride, data.width }, radius, stack);

    for (int x = 0; x < data.width; ++x)
        blurLine (PixelLine<Channels> { data.getPixelPointer (x, 0), data.lineStride, data.height }, radius, stack);
}
} // namespace

void blurArgbImage (juce::Image& image, int radius)
{
    blurChannels<4> (image, radius);
}

void blurRgbImage (juce::Image& image, int radius)
{
    blurChannels<3> (image, radius);
}

void blurSingleChannelImage (juce::Image& image, int radius)
{
    blurChannels<1> (image, radius);
}

void blurImage (juce::Image& image, int radius)
{
    switch (image.getFormat())
    {
        case juce::Image::ARGB: blurArgbImage (image, radius); break;
        case juce::Image::RGB: blurRgbImage (image, radius); break;
        case juce::Image::SingleChannel: blurSingleChannelImage (image, radius); break;
        case juce::Image::UnknownFormat: break;
    }
}
