#pragma once

#include <juce_core/juce_core.h>

/** What the program-dependent release learns from one control period: the largest
    detector level and the deepest gain in dB, for the left, the right and the
    linked path. */
struct AutoReleaseStatistics
{
    enum Path
    {
        left = 0,
        right = 1,
        linked = 2
    };

    float largestLevel[3] {};
    float deepestGainDb[3] {};

    /** One sample of both channels (in mono the right values repeat the left ones). */
    void record (const float (&levels)[2], const float (&gainsDb)[2]) noexcept
    {
        for (int path = left; path <= right; ++path)
        {
            largestLevel[path] = juce::jmax (largestLevel[path], levels[path]);
            deepestGainDb[path] = juce::jmin (deepestGainDb[path], gainsDb[path]);
        }
        largestLevel[linked] = juce::jmax (largestLevel[linked], levels[left], levels[right]);
        deepestGainDb[linked] = juce::jmin (deepestGainDb[linked], gainsDb[left], gainsDb[right]);
    }
};
