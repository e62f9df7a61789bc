/*
 * Draws an image at an opacity that timerCallback works out from the clock time since the fade
 * began, so late ticks make a fade coarser but not longer. showNow and hideNow stop a running
 * fade, while fadeTo starts a new one from the opacity reached so far.
 */
#include "ui/ImageFadeOverlay.h"

#include "ui/UiClock.h"

namespace
{
constexpr int tickMs = 16;
constexpr juce::uint32 fadeMs = 250;
constexpr float invisibleOpacity = 0.001f;
} // namespace

ImageFadeOverlay::ImageFadeOverlay()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

ImageFadeOverlay::~ImageFadeOverlay()
{
    stopTimer();
}

void ImageFadeOverlay::setImage (juce::Image newImage)
{
    image = std::move (newImage);
    repaint();
}

void ImageFadeOverlay::showNow()
{
    jumpTo (1.0f);
}

void ImageFadeOverlay::hideNow()
{
    jumpTo (0.0f);
}

void ImageFadeOverlay::jumpTo (float newOpacity)
{
    // A timer left running would overwrite the new opacity on its next tick.
    stopTimer();
    opacity = newOpacity;
    repaint();
}

void ImageFadeOverlay::fadeTo (float target)
{
    fadeStart = opacity;
    fadeTarget = juce::jlimit (0.0f, 1.0f, target);
    fadeStartMs = UiClock::now();
    fadeDurationMs = fadeMs;
    startTimer (tickMs);
}

void ImageFadeOverlay::timerCallback()
{
    const auto p = fadeDurationMs < 1 ? 1.0f
                                      : juce::jlimit (0.0f, 1.0f, (float) UiClock::elapsedSince (fadeStartMs)
                                                                      / (float) fadeDurationMs);
    // Eases both ends: a quarter of the way through, s is 0.0625 * 2.5 = 0.156, and at the end it
    // is exactly 1, which stops the timer below.
    const auto s = p * p * (3.0f - 2.0f * p);
    opacity = fadeStart + (fadeTarget - fadeStart) * s;

    if (s >= 1.0f)
        stopTimer();

    repaint();
}

void ImageFadeOverlay::paint (juce::Graphics& g)
{
    if (! image.isValid() || opacity <= invisibleOpacity)
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setOpacity (opacity);
    g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
}
