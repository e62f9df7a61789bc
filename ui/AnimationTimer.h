#pragma once

#include <juce_events/juce_events.h>

/** The timer base of every animated widget. A widget derives from it publicly (in place
    of a private juce::Timer), starts and stops the timer as usual, overrides
    timerCallback, and reads time only from `UiClock::now()`.

    Tests then step the animation without sleeping: set the test clock, and call
    `tickAnimation()` (or let tests/ui/support/Animation.h's `runAnimations` do it for
    every animated widget of a component tree at each widget's own interval). */
class AnimationTimer : protected juce::Timer
{
public:
    /** True while the widget's timer runs. */
    bool isAnimating() const noexcept { return isTimerRunning(); }

    /** The running timer's interval in milliseconds (0 when it is stopped). */
    int getAnimationIntervalMs() const noexcept { return getTimerInterval(); }

    /** Runs one timer callback now, as the message loop would. */
    void tickAnimation() { timerCallback(); }

protected:
    AnimationTimer() = default;
    ~AnimationTimer() override = default;
};
