#pragma once

#include <juce_graphics/juce_graphics.h>

/** A fader's thumb drawn from an image: the image at `scale` times its pixel size,
    centred across the track that starts at `x` and is `width` wide, with its top at
    `top`. Nothing is drawn for a null image or an empty clip. */
struct FaderThumb
{
    juce::Image image;
    float scale = 1.0f;

    float drawnWidth() const noexcept { return (float) image.getWidth() * scale; }
    float drawnHeight() const noexcept { return (float) image.getHeight() * scale; }

    juce::Rectangle<float> area (float x, float width, float top) const noexcept
    {
        return { x + (width - drawnWidth()) * 0.5f, top, drawnWidth(), drawnHeight() };
    }

    void draw (juce::Graphics& g, float x, float width, float top) const
    {
        if (image.isNull() || g.isClipEmpty())
            return;

        g.drawImage (image, area (x, width, top), juce::RectanglePlacement::stretchToFit);
    }
};
