#include "ui/StackBlur.h"

#include <algorithm>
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
/** The running sums and the stack of one blur, for lines of `lanes` bytes per element. */
struct BlurState
{
    BlurState (int lanes, int radius)
        : sum ((size_t) lanes), sumIn ((size_t) lanes), sumOut ((size_t) lanes),
          stack ((size_t) ((2 * radius + 1) * lanes))
    {
    }

    std::vector<std::uint32_t> sum, sumIn, sumOut;
    std::vector<std::uint8_t> stack;
};

/** A line of `count` elements, `step` bytes apart, each `lanes` independent bytes: a strip
    of one row of pixels stands for that many columns blurred at once, walking the image
    row by row as it lies in memory. */
struct ElementLine
{
    std::uint8_t* first;
    std::ptrdiff_t step;
    int count;
    int lanes;

    std::uint8_t* at (int i) const noexcept { return first + (std::ptrdiff_t) i * step; }
};

/** Blurs one line in place. The stack holds the 2 r + 1 elements of the current window;
    `sum` is their tent-weighted sum, `sumIn` the sum of the window's leading half (the
    elements still gaining weight) and `sumOut` that of its trailing half (losing weight),
    so each step moves the window by one element with a few additions per lane. */
void blurLine (const ElementLine& line, int radius, BlurState& state)
{
    const auto lanes = line.lanes;
    const auto div = 2 * radius + 1;
    const auto last = line.count - 1;
    const std::uint64_t mul = StackBlur::multiplier[(size_t) radius];
    const auto shr = StackBlur::shift[(size_t) radius];

    auto* sum = state.sum.data();
    auto* sumIn = state.sumIn.data();
    auto* sumOut = state.sumOut.data();
    std::fill (state.sum.begin(), state.sum.end(), 0u);
    std::fill (state.sumIn.begin(), state.sumIn.end(), 0u);
    std::fill (state.sumOut.begin(), state.sumOut.end(), 0u);
    const auto slot = [&state, lanes] (int i) { return state.stack.data() + (std::ptrdiff_t) i * lanes; };

    for (int i = 0; i <= radius; ++i)
    {
        const auto* p = line.at (0);
        auto* entry = slot (i);
        for (int c = 0; c < lanes; ++c)
        {
            entry[c] = p[c];
            sum[c] += p[c] * (std::uint32_t) (i + 1);
            sumOut[c] += p[c];
        }
    }

    for (int i = 1; i <= radius; ++i)
    {
        const auto* p = line.at (juce::jmin (i, last));
        auto* entry = slot (i + radius);
        for (int c = 0; c < lanes; ++c)
        {
            entry[c] = p[c];
            sum[c] += p[c] * (std::uint32_t) (radius + 1 - i);
            sumIn[c] += p[c];
        }
    }

    auto sp = radius;
    auto xp = juce::jmin (radius, last);

    for (int x = 0; x < line.count; ++x)
    {
        auto* out = line.at (x);
        for (int c = 0; c < lanes; ++c)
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
        for (int c = 0; c < lanes; ++c)
        {
            sumOut[c] -= leaving[c];
            leaving[c] = in[c];
            sumIn[c] += in[c];
            sum[c] += sumIn[c];
        }

        if (++sp >= div)
            sp = 0;

        const auto* centre = slot (sp);
        for (int c = 0; c < lanes; ++c)
        {
            sumOut[c] += centre[c];
            sumIn[c] -= centre[c];
        }
    }
}

/** Blurs every line of a block of `count` lines of `lineBytes` bytes, `step` apart, along
    the block's length, a strip of lanes at a time so that a strip's stack stays in cache. */
void blurBlockAlongLength (std::uint8_t* first, std::ptrdiff_t step, int count, int lineBytes, int radius)
{
    constexpr int stripBytes = 256;
    BlurState state (juce::jmin (stripBytes, lineBytes), radius);
    for (int offset = 0; offset < lineBytes; offset += stripBytes)
    {
        const auto lanes = juce::jmin (stripBytes, lineBytes - offset);
        if (lanes != (int) state.sum.size())
            state = BlurState (lanes, radius);
        blurLine ({ first + offset, step, count, lanes }, radius, state);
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

    // Rows first, as the columns of a transposed copy: a pass over whole lines at a time
    // keeps every lane independent (the compiler vectorises it), where a pass along one
    // row is a chain of dependent sums.
    const auto width = data.width;
    const auto height = data.height;
    std::vector<std::uint8_t> transposed ((size_t) (width * height * Channels));
    const auto transposedPixel = [&] (int x, int y) { return transposed.data() + ((size_t) x * (size_t) height + (size_t) y) * Channels; };

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy_n (data.getPixelPointer (x, y), Channels, transposedPixel (x, y));

    const auto columnBytes = height * Channels;
    blurBlockAlongLength (transposed.data(), columnBytes, width, columnBytes, radius);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy_n (transposedPixel (x, y), Channels, data.getPixelPointer (x, y));

    blurBlockAlongLength (data.getLinePointer (0), data.lineStride, height, width * Channels, radius);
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
