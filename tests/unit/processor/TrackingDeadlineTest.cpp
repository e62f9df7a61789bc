#include "processor/TrackingDeadline.h"

#include <gtest/gtest.h>

TEST (TrackingDeadline, HoldsUntilTheDeadlineAcrossTheCounterWrap)
{
    struct Case { juce::uint32 deadline; juce::uint32 now; bool held; };
    const Case cases[] = {
        { 0, 0, false },                      // 0 means no hold
        { 0, 12345, false },
        { 1300, 1000, true },
        { 1000, 1000, false },                // reached
        { 1000, 1300, false },                // passed
        { 200, 0xffffff00u, true },           // the deadline lies past the wrap
        { 0xffffff00u, 200, false },          // passed, just before the wrap
        { 1000, 1000u - 10001u, false },        // further ahead than any hold: stale
        { 5000, 5000 + 0x80000000u, false },  // half a wrap later: long expired
    };

    for (const auto& c : cases)
        EXPECT_EQ (TrackingDeadline::isAhead (c.deadline, c.now), c.held) << c.deadline << " at " << c.now;
}

TEST (TrackingDeadline, NewDeadlinesNeverShortenARunningHold)
{
    const juce::uint32 now = 0xffffff00u;
    const auto longHold = TrackingDeadline::after (now, 300);
    const auto shortHold = TrackingDeadline::after (now, 200);

    EXPECT_TRUE (TrackingDeadline::replaces (longHold, shortHold, now));
    EXPECT_FALSE (TrackingDeadline::replaces (shortHold, longHold, now));
    EXPECT_TRUE (TrackingDeadline::replaces (shortHold, 0, now));
    EXPECT_TRUE (TrackingDeadline::replaces (shortHold, now - 5, now)); // an expired one is replaced

    EXPECT_NE (TrackingDeadline::after (0xffffffffu, 1), 0u);           // never the "no hold" value
    EXPECT_EQ (TrackingDeadline::after (100, -5), 100u);
    EXPECT_EQ (TrackingDeadline::after (100, 1 << 30), 100u + TrackingDeadline::longestHoldMs);
}
