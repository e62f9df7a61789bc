#pragma once

#include <juce_core/juce_core.h>

/** The change-tracking hold is a deadline on JUCE's 32-bit millisecond counter,
    which wraps after 49.7 days; these compare distances, never raw values. */
namespace TrackingDeadline
{
/** No holder asks for more; a deadline further ahead than this is stale. */
inline constexpr juce::uint32 longestHoldMs = 10000;

/** True while `deadline` (0 = none) lies ahead of `now`. */
inline bool isAhead (juce::uint32 deadline, juce::uint32 now) noexcept
{
    const auto ahead = deadline - now;
    return deadline != 0 && ahead != 0 && ahead <= longestHoldMs;
}

/** The deadline `ms` after `now` (limited to the longest hold), never 0. */
inline juce::uint32 after (juce::uint32 now, int ms) noexcept
{
    const auto deadline = now + (juce::uint32) juce::jlimit (0, (int) longestHoldMs, ms);
    return deadline == 0 ? 1 : deadline;
}

/** The later of a deadline that is running and a new one: `wanted` replaces
    `current` unless `current` is still ahead of `now` and not before `wanted`. */
inline bool replaces (juce::uint32 wanted, juce::uint32 current, juce::uint32 now) noexcept
{
    return ! isAhead (current, now) || (juce::int32) (wanted - current) > 0;
}
} // namespace TrackingDeadline
