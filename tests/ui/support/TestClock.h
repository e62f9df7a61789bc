#pragma once

#include "ui/UiClock.h"

/** Replaces the window's clock (`UiClock`) while it lives: time stands still until the
    test moves it. Starts at an arbitrary non-zero reading; pass one near 2^32 to test
    the counter's wrap. */
class TestClock
{
public:
    explicit TestClock (juce::uint32 start = 1000000u)
        : current (start), previous (UiClock::setSource ([this] { return current; }))
    {
    }

    ~TestClock() { UiClock::setSource (std::move (previous)); }

    juce::uint32 now() const noexcept { return current; }
    void advance (juce::uint32 ms) noexcept { current += ms; }
    void set (juce::uint32 ms) noexcept { current = ms; }

    TestClock (const TestClock&) = delete;
    TestClock& operator= (const TestClock&) = delete;

private:
    juce::uint32 current;
    UiClock::Source previous;
};
