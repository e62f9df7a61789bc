/*
 * Draws JUCE components into software images without a window and judges their pixels for gtest.
 * renderComponent makes a picture that is clear where nothing is painted, and renderOver flattens
 * that same picture onto an opaque colour. The three checks all measure through colourDistance, so
 * a tolerance means the same for a single pixel, an area and a whole image. A failed check reports
 * its colours as hex text, and keepForLooking can store a picture on disk.
 */
#include "ui/support/Rendering.h"

#include <cstdlib>

juce::Image renderComponent (juce::Component& component, float scale, bool withOwnAlpha)
{
    // Each side is rounded and never falls below 1, so an empty component still yields a valid
    // image: width 101 at scale 1.25 gives 126, width 0 gives 1.
    const auto width = juce::jmax (1, juce::roundToInt ((float) component.getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) component.getHeight() * scale));
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        // The inner scope ends the Graphics object before the image is handed out, so all drawing
        // has reached the pixels.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        // The flag means "ignore the alpha level", hence the negation.
        component.paintEntireComponent (g, ! withOwnAlpha);
    }
    return image;
}

juce::Image renderOver (juce::Component& component, juce::Colour backdrop, float scale, bool withOwnAlpha)
{
    auto drawn = renderComponent (component, scale, withOwnAlpha);
    // The image may start uncleared because fillAll covers every pixel. RGB stores no alpha, so
    // its pixels read back with alpha 255.
    juce::Image image (juce::Image::RGB, drawn.getWidth(), drawn.getHeight(), false, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (backdrop.withAlpha (1.0f));
        g.drawImageAt (drawn, 0, 0);
    }
    return image;
}

juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

int colourDistance (juce::Colour a, juce::Colour b)
{
    const auto d = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q); };
    // The worst channel counts, not the sum: (10, 20, 30, 255) and (12, 17, 30, 255) are 3 apart,
    // not 5.
    return juce::jmax (juce::jmax (d (a.getRed(), b.getRed()), d (a.getGreen(), b.getGreen())),
                       juce::jmax (d (a.getBlue(), b.getBlue()), d (a.getAlpha(), b.getAlpha())));
}

juce::Colour averageColour (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    double sums[4] = {};
    const auto count = (double) area.getWidth() * area.getHeight();
    // An area that misses the image gives transparent black instead of a division by zero.
    if (count <= 0)
        return {};

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Pixels weigh the same whatever their alpha: one opaque red and one clear pixel
            // average to red 128 and alpha 128.
            sums[0] += c.getRed();
            sums[1] += c.getGreen();
            sums[2] += c.getBlue();
            sums[3] += c.getAlpha();
        }

    const auto mean = [&] (int i) { return (juce::uint8) juce::roundToInt (sums[i] / count); };
    return juce::Colour (mean (0), mean (1), mean (2), mean (3));
}

int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    area = area.getIntersection (image.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (colourDistance (image.getPixelAt (x, y), colour) <= tolerance)
                ++n;
    return n;
}

juce::String describeColour (juce::Colour c)
{
    // Alpha leads, so opaque red reads "FFFF0000".
    return c.toDisplayString (true);
}

::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    // Outside the image getPixelAt returns transparent black, which could pass for an expected
    // clear pixel, so the position is checked first.
    if (! image.getBounds().contains (x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") lies outside the "
                                             << image.getWidth() << " x " << image.getHeight() << " image";

    const auto actual = image.getPixelAt (x, y);
    if (colourDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describeColour (actual)
                                         << ", expected " << describeColour (expected) << " within " << tolerance;
}

::testing::AssertionResult areaNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour expected,
                                     int tolerance, double minimumFraction)
{
    const auto clipped = area.getIntersection (image.getBounds());
    const auto total = clipped.getWidth() * clipped.getHeight();
    // Only the part inside the image is judged. Without this exit, 0 of 0 pixels would meet any
    // fraction.
    if (total == 0)
        return ::testing::AssertionFailure() << "area " << area.toString() << " lies outside the image";

    const auto near = countPixelsNear (image, clipped, expected, tolerance);
    // With 7 pixels and a fraction of 0.5, 3 are too few (3 < 3.5) and 4 pass.
    if ((double) near >= minimumFraction * total)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << near << " of " << total << " pixels of " << area.toString()
                                         << " are within " << tolerance << " of " << describeColour (expected)
                                         << " (mean " << describeColour (averageColour (image, clipped)) << ")";
}

::testing::AssertionResult imagesNear (const juce::Image& actual, const juce::Image& expected, int tolerance,
                                       int allowedDifferentPixels)
{
    if (actual.getBounds() != expected.getBounds())
        return ::testing::AssertionFailure() << "sizes differ: " << actual.getBounds().toString() << " and "
                                             << expected.getBounds().toString();

    int different = 0;
    juce::Point<int> first;
    // The scan goes row by row and keeps counting after the first hit, so the message can give
    // both the total and the topmost difference.
    for (int y = 0; y < actual.getHeight(); ++y)
        for (int x = 0; x < actual.getWidth(); ++x)
            if (colourDistance (actual.getPixelAt (x, y), expected.getPixelAt (x, y)) > tolerance)
                if (different++ == 0)
                    first = { x, y };

    if (different <= allowedDifferentPixels)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << different << " pixels differ by more than " << tolerance
                                         << "; the first at " << first.toString() << ": "
                                         << describeColour (actual.getPixelAt (first.x, first.y)) << " vs "
                                         << describeColour (expected.getPixelAt (first.x, first.y));
}

void keepForLooking (const juce::Image& image, const juce::String& name)
{
    const auto* folderName = std::getenv ("TOLV_UI_TEST_PNG_DIR");
    if (folderName == nullptr || *folderName == 0)
        return;

    // A relative folder name is taken from the working directory; an absolute one is used as it
    // is.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (folderName));
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // FileOutputStream appends to an existing file, so an older picture has to go first.
    file.deleteFile();

    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
}
