/*
 * Renders a shadow by filling a rounded rectangle inside a transparent margin and blurring the
 * image in place.
 */
#include "ui/ShadowImage.h"

#include "ui/StackBlur.h"

int shadowImagePadding (int blurRadius)
{
    // A radius of 10 gives 26 pixels on each side.
    return juce::jmax (6, 2 * blurRadius + 6);
}

juce::Image makeShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blurRadius)
{
    const auto w = juce::jmax (1, width);
    const auto h = juce::jmax (1, height);
    const auto pad = shadowImagePadding (blurRadius);

    juce::Image image (juce::Image::ARGB, w + 2 * pad, h + 2 * pad, true, juce::SoftwareImageType());
    {
        // Scoped so that the drawing context is gone before the blur reads the pixels.
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillRoundedRectangle ((float) pad, (float) pad, (float) w, (float) h, cornerRadius);
    }

    if (image.isValid() && image.getWidth() > 0 && image.getHeight() > 0 && blurRadius > 0)
        blurImage (image, juce::jlimit (2, StackBlur::maximumRadius, blurRadius));

    return image;
}
