#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The one time source of every animation in the window: JUCE's 32-bit millisecond
    counter, which is monotonic (it never steps back with the wall clock). Compare two
    readings as an unsigned difference, `now - start`, so the wrap after 49 days is harmless.

    Tests replace the source to step time by hand (tests/ui/support/TestClock.h).
    Message thread only. */
namespace UiClock
{
juce::uint32 now();

using Source = std::function<juce::uint32()>;

/** Replaces the source and returns the one it replaced; an empty function stands for
    JUCE's counter. */
Source setSource (Source source);

/** Milliseconds from `start` to now, as an unsigned difference. */
inline juce::uint32 elapsedSince (juce::uint32 start) { return now() - start; }
} // namespace UiClock
