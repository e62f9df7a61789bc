#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdint>

/** The timed stages of one envelope's release: armed until the release begins,
    then a first and a second stage of given lengths, then the final stage,
    which lasts until the next attack. */
struct ReleaseStages
{
    enum Stage : std::uint8_t
    {
        armed = 0,
        first = 1,
        second = 2,
        final = 3
    };

    std::uint8_t stage = armed;
    int counter = 0;
    int firstLength = 0;
    int secondLength = 0;

    /** The shares of the release time given to the first and second stage. */
    float fractionA = 0.3f;
    float fractionB = 0.2f;

    /** An attack: the stages wait for the next release. */
    void rearm() noexcept
    {
        stage = armed;
        counter = 0;
    }

    /** Arms the first two stages for a release of `ms`: together they take 10 ... 90 %
        of it, shared as `a` to `b`. */
    void start (float ms, float a, float b, double sampleRate) noexcept
    {
        b = juce::jlimit (0.05f, 0.5f, b);
        a = juce::jlimit (0.05f, 0.6f, a);
        const auto sum = a + b;
        const auto f = sum > 0.0f ? juce::jlimit (0.1f, 0.9f, sum) / sum : 0.0f;
        firstLength = lengthOf (a * f * ms, sampleRate);
        secondLength = lengthOf (b * f * ms, sampleRate);
        counter = firstLength;
        stage = first;
    }

    /** One sample of the release. */
    void count() noexcept
    {
        if (stage != first && stage != second)
            return;
        if (--counter >= 1)
            return;
        if (stage == first)
        {
            stage = second;
            counter = secondLength;
        }
        else
        {
            stage = final;
        }
    }

    /** `samples` samples of the release at once: the same as count () as often. */
    void count (int samples) noexcept
    {
        while (samples > 0 && (stage == first || stage == second))
        {
            // The stage ends on the sample that takes its counter below 1.
            const auto rest = juce::jmax (counter, 1);
            if (samples < rest)
            {
                counter -= samples;
                return;
            }
            samples -= rest;
            counter -= rest;
            if (stage == first)
            {
                stage = second;
                counter = secondLength;
            }
            else
            {
                stage = final;
            }
        }
    }

private:
    static int lengthOf (float ms, double sampleRate) noexcept
    {
        return juce::jmax ((int) std::lround (juce::jmax (ms, 1.0f) * (float) sampleRate * 0.001f), 1);
    }
};
