/*
 * Reads a rectangle of the X screen into a JUCE image, and checks and saves such images. The grab
 * opens its own display connection, fetches the root window's pixels and converts them one by one
 * using the colour masks the server reports.
 */
#include "hostkit/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace hostkit
{
namespace
{
struct DisplayCloser
{
    void operator() (Display* display) const { XCloseDisplay (display); }
};

// XDestroyImage frees the pixel data together with the structure.
struct ImageDestroyer
{
    void operator() (XImage* image) const { XDestroyImage (image); }
};

/** The position of a colour channel in a pixel, from its mask (e.g. 0xff0000 -> 16, 8 bits). */
struct ChannelShift
{
    // Zeros below the mask give the shift and the ones after them the width: 0x07e0 gives a shift
    // of 5 and 6 bits.
    explicit ChannelShift (unsigned long mask)
    {
        for (; mask != 0 && (mask & 1u) == 0; mask >>= 1)
            ++shift;
        for (; (mask & 1u) != 0; mask >>= 1)
            ++bits;
    }

    juce::uint8 from (unsigned long pixel) const
    {
        // An empty mask would make `maximum` zero and the division below invalid.
        if (bits == 0)
            return 0;
        const auto maximum = (1ul << bits) - 1;
        // Stretches narrower channels to the full 0 to 255: in 5 bits, 31 becomes 255 and 16
        // becomes 131.
        return (juce::uint8) (((pixel >> shift) & maximum) * 255 / maximum);
    }

    int shift = 0, bits = 0;
};

juce::Image toJuceImage (XImage& xImage)
{
    const ChannelShift red (xImage.red_mask), green (xImage.green_mask), blue (xImage.blue_mask);
    // Left uncleared, because the loop writes every pixel.
    juce::Image image (juce::Image::ARGB, xImage.width, xImage.height, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < xImage.height; ++y)
        for (int x = 0; x < xImage.width; ++x)
        {
            const auto pixel = XGetPixel (&xImage, x, y);
            pixels.setPixelColour (x, y, juce::Colour (red.from (pixel), green.from (pixel), blue.from (pixel)));
        }
    return image;
}
} // namespace

juce::Image grabScreenArea (juce::Rectangle<int> screenArea)
{
    const std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));
    if (display == nullptr || screenArea.isEmpty())
        return {};

    const auto screen = DefaultScreen (display.get());
    const juce::Rectangle<int> screenBounds (DisplayWidth (display.get(), screen), DisplayHeight (display.get(), screen));
    // XGetImage raises an X error for an area beyond the root window, and Xlib's default handler
    // ends the process, so such areas are refused beforehand.
    if (! screenBounds.contains (screenArea))
        return {};

    // Declared after the display, so the image is destroyed before the connection closes.
    const std::unique_ptr<XImage, ImageDestroyer> xImage (
        XGetImage (display.get(), RootWindow (display.get(), screen), screenArea.getX(), screenArea.getY(),
                   (unsigned int) screenArea.getWidth(), (unsigned int) screenArea.getHeight(), AllPlanes, ZPixmap));
    if (xImage == nullptr || xImage->red_mask == 0)
        return {}; // or a screen without true colour, whose pixels are palette indices

    return toJuceImage (*xImage);
}

bool isUniform (const juce::Image& image)
{
    // An invalid image counts as uniform, so a failed grab reads as nothing drawn. It also has no
    // first pixel to compare with.
    if (! image.isValid())
        return true;

    const auto first = image.getPixelAt (0, 0);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != first)
                return false;
    return true;
}

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
{
    // FileOutputStream appends to an existing file, which would leave the old image at the front.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace hostkit
