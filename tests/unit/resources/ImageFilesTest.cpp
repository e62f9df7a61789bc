// The PNG files in resources/images, as committed: the window decodes them
// from the embedded copies, rotates the knob caps and lays the backgrounds of
// the compressor types over the neutral one.

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace
{
enum class Shape
{
    background, // opaque edge to edge: a type background covers the neutral one
    knob,       // round cap, transparent corners, pointer at twelve o'clock
    faderCap    // rounded cap, transparent corners
};

struct ImageFile
{
    const char* fileName;
    int width;
    int height;
    Shape shape;
};

constexpr ImageFile imageFiles[] = {
    { "TOLV_BG.png", 1664, 960, Shape::background },
    { "TOLV_BG_SKYBLUE.png", 1664, 960, Shape::background },
    { "TOLV_BG_BLUE.png", 1664, 960, Shape::background },
    { "TOLV_BG_PURPLE.png", 1664, 960, Shape::background },
    { "BRASK_KNOB_BLACK.png", 128, 128, Shape::knob },
    { "TOLV_KNOB_WHITR.png", 128, 128, Shape::knob },
    { "TOLV_KNOB_BLUE.png", 224, 224, Shape::knob },
    { "TOLV_SLIDER.png", 80, 48, Shape::faderCap },
};

juce::File imageFolder()
{
    return juce::File (TOLV_RESOURCES_DIR).getChildFile ("images");
}

juce::MemoryBlock readFile (const ImageFile& file)
{
    juce::MemoryBlock bytes;
    imageFolder().getChildFile (file.fileName).loadFileAsData (bytes);
    return bytes;
}

/** The colour type and bit depth from the PNG header (IHDR is always the first chunk). */
struct PngHeader
{
    bool valid = false;
    int bitDepth = 0;
    int colourType = 0;
};

PngHeader readHeader (const juce::MemoryBlock& bytes)
{
    static constexpr unsigned char signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    const auto* data = static_cast<const unsigned char*> (bytes.getData());

    if (bytes.getSize() < 33 || std::memcmp (data, signature, sizeof (signature)) != 0
        || std::memcmp (data + 12, "IHDR", 4) != 0)
        return {};

    return { true, data[24], data[25] };
}

bool allOpaque (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 255)
                return false;

    return true;
}

bool cornersTransparent (const juce::Image& image)
{
    const auto right = image.getWidth() - 1;
    const auto bottom = image.getHeight() - 1;

    for (const auto& corner : { juce::Point<int> (0, 0), { right, 0 }, { 0, bottom }, { right, bottom } })
        if (image.getPixelAt (corner.x, corner.y).getAlpha() != 0)
            return false;

    return true;
}

float brightnessAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getPerceivedBrightness();
}
} // namespace

TEST (ImageFiles, AreEightBitRgbaPngsOfTheirPixelSize)
{
    constexpr int rgbaColourType = 6;

    for (const auto& file : imageFiles)
    {
        SCOPED_TRACE (file.fileName);
        const auto bytes = readFile (file);
        ASSERT_GT (bytes.getSize(), 0u);

        const auto header = readHeader (bytes);
        ASSERT_TRUE (header.valid);
        EXPECT_EQ (header.bitDepth, 8);
        EXPECT_EQ (header.colourType, rgbaColourType);

        juce::MemoryInputStream stream (bytes, false);
        const auto image = juce::PNGImageFormat().decodeImage (stream);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), file.width);
        EXPECT_EQ (image.getHeight(), file.height);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST (ImageFiles, BackgroundsAreOpaqueAndCapsAreCutOut)
{
    for (const auto& file : imageFiles)
    {
        SCOPED_TRACE (file.fileName);
        const auto image = juce::ImageFileFormat::loadFrom (imageFolder().getChildFile (file.fileName));
        ASSERT_TRUE (image.isValid());

        if (file.shape == Shape::background)
        {
            EXPECT_TRUE (allOpaque (image));
            continue;
        }

        EXPECT_TRUE (cornersTransparent (image));
        EXPECT_EQ (image.getPixelAt (file.width / 2, file.height / 2).getAlpha(), 255);
    }
}

// A knob at the middle of its sweep is drawn unrotated, so its pointer must
// stand straight up; without a clear pointer the rotation would not show.
TEST (ImageFiles, KnobPointersStandAtTwelveOClock)
{
    for (const auto& file : imageFiles)
    {
        if (file.shape != Shape::knob)
            continue;

        SCOPED_TRACE (file.fileName);
        const auto image = juce::ImageFileFormat::loadFrom (imageFolder().getChildFile (file.fileName));
        ASSERT_TRUE (image.isValid());

        const auto centre = file.width / 2;
        const auto reach = file.width / 4; // between the face's middle and the rim
        const auto above = brightnessAt (image, centre, centre - reach);

        for (const auto& [x, y] : { std::pair { centre, centre + reach }, { centre - reach, centre }, { centre + reach, centre } })
            EXPECT_GT (std::abs (above - brightnessAt (image, x, y)), 0.3f) << "at " << x << ", " << y;
    }
}
