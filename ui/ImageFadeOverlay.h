#pragma once

#include "ui/AnimationTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One image drawn over the component's bounds (filling them, centred, cropped where it
    overflows) at an opacity that can jump or fade over 250 ms on an ease-in-out curve.
    Ignores the mouse. The timer runs only during a fade. Message thread only. */
class ImageFadeOverlay : public juce::Component, public AnimationTimer
{
public:
    ImageFadeOverlay();
    ~ImageFadeOverlay() override;

    void setImage (juce::Image newImage);
    void showNow();
    void hideNow();

    /** Fades from the current opacity to `target` (0..1) over 250 ms. */
    void fadeTo (float target);

    float getOpacity() const noexcept { return opacity; }

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;
    void jumpTo (float newOpacity);

    juce::Image image;
    float opacity = 0.0f;
    float fadeStart = 0.0f;
    float fadeTarget = 0.0f;
    juce::uint32 fadeStartMs = 0;
    juce::uint32 fadeDurationMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageFadeOverlay)
};
