#pragma once

#include "ui/AnimationTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A click-through tinted rounded shape laid over other controls, that fades in and out,
    jumps to a level or flashes (rises to a level and falls back, a number of times). The
    animated value is the component's own alpha, rounded to a byte; the tint is drawn at
    full strength under it. Animations advance by a fixed 1/60 s per 16 ms tick, and the
    timer runs only while one does. Message thread only. */
class EphemeralOverlay : public juce::Component, public AnimationTimer
{
public:
    enum Mode
    {
        flashMode = 0,
        fadeInMode = 1,   // also the steady level after a fade in or `setLevelNow`
        fadeOutMode = 2
    };

    EphemeralOverlay();
    ~EphemeralOverlay() override;

    /** Fades from the current alpha to `level` (0..1) over 250 ms, showing the overlay in
        front; nothing when it is already shown, fading in or steady, at that level. */
    void fadeIn (float level);

    /** Fades to nothing over 250 ms and hides; hides at once when there is nothing to fade. */
    void fadeOut();

    /** From nothing up to `level` in `riseTimeMs` and back down in `fallTimeMs`, `count`
        times, then hides. Shows the overlay in front. */
    void flash (float level, int riseTimeMs, int fallTimeMs, int count);

    /** Jumps to `level` without animating: shown exactly when the level is above 0.001. */
    void setLevelNow (float level);

    void setTint (juce::Colour newTint);
    void setCornerRadius (float radius);
    void setCornerRadii (float topLeft, float topRight, float bottomRight, float bottomLeft);

    void paint (juce::Graphics& g) override;

    int overlayMode = flashMode;
    int riseMs = 50;
    int fallMs = 300;
    float targetLevel = 0.2f;
    float startLevel = 0.0f;
    float elapsedSeconds = 0.0f;
    bool falling = false;
    int flashesLeft = 0;
    float cornerTopLeft = 8.0f;
    float cornerTopRight = 8.0f;
    float cornerBottomRight = 8.0f;
    float cornerBottomLeft = 8.0f;
    juce::Colour tint { juce::Colours::white.withAlpha ((juce::uint8) 51) };

private:
    void timerCallback() override;
    void rise();
    void fall();
    void applyAlpha (float alpha);
    void showInFront();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EphemeralOverlay)
};
