#pragma once

#include "ui/UiClock.h"

#include <juce_events/juce_events.h>

/** The timer base of every animated widget. A widget derives from it publicly (in place
    of a private juce::Timer), calls startTimer / stopTimer unqualified as usual,
    overrides timerCallback, and reads time only from `UiClock::now()`.

    Tests then step the animation without sleeping: tests/ui/support/Animation.h's
    `runAnimations` moves the test clock and fires every animated widget of a component
    tree when its next tick is due, as the message loop would; `tickAnimation()` fires
    one by hand. */
class AnimationTimer : protected juce::Timer
{
public:
    /** True while the widget's timer runs. */
    bool isAnimating() const noexcept { return isTimerRunning(); }

    /** The running timer's interval in milliseconds (0 when it is stopped). */
    int getAnimationIntervalMs() const noexcept { return getTimerInterval(); }

    /** The clock reading at which the running timer fires next: an interval after the
        last start, and an interval after each tick since. */
    juce::uint32 getNextTickDue() const noexcept { return nextTickDue; }

    /** Runs one timer callback now, as the message loop would. The callback may destroy
        the widget (a dialog host ends by removing itself), as JUCE's timers allow. */
    void tickAnimation()
    {
        bool destroyed = false;
        destroyedDuringTick = &destroyed;
        const auto startsBefore = starts;
        timerCallback();
        if (destroyed)
            return;

        destroyedDuringTick = nullptr;
        if (starts == startsBefore && isTimerRunning())
            nextTickDue = UiClock::now() + (juce::uint32) getTimerInterval();
    }

protected:
    AnimationTimer() = default;
    ~AnimationTimer() override
    {
        if (destroyedDuringTick != nullptr)
            *destroyedDuringTick = true;
    }

    /** Starts or restarts the timer (JUCE counts a restart from now). */
    void startTimer (int intervalMs) noexcept
    {
        ++starts;
        nextTickDue = UiClock::now() + (juce::uint32) juce::jmax (1, intervalMs);
        juce::Timer::startTimer (intervalMs);
    }

    void startTimerHz (int timerFrequencyHz) noexcept
    {
        startTimer (timerFrequencyHz > 0 ? 1000 / timerFrequencyHz : 0);
    }

private:
    juce::uint32 nextTickDue = 0;
    juce::uint32 starts = 0;
    bool* destroyedDuringTick = nullptr;
};
