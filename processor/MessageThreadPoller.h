#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace Qelvar::rt
{
/** Hands work from threads that must not block (the audio thread, parameter
    listeners) to the message thread. Producers only raise an atomic flag; the
    timer clears it and runs the callback once, however often it was raised.
    An owner that also has something to look at on every tick (a value it cannot be
    told of) gives it as `everyTick`, which spares that owner a timer of its own. */
class MessageThreadPoller : private juce::Timer
{
public:
    explicit MessageThreadPoller (std::function<void()> callbackToRun, std::function<void()> everyTick = nullptr);
    ~MessageThreadPoller() override;

    using juce::Timer::startTimer;
    using juce::Timer::stopTimer;
    using juce::Timer::isTimerRunning;

    /** Safe on any thread: one atomic store, nothing else. */
    void raise() noexcept { pending.store (true); }

    /** Drops a raised flag without running the callback. */
    void clearPending() noexcept { pending.store (false); }

private:
    void timerCallback() override;

    std::function<void()> callback;
    std::function<void()> onEveryTick;
    std::atomic<bool> pending { false };
};
} // namespace Qelvar::rt
