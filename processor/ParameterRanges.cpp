/*
 * Maps control positions from 0 to 1 to plain values and back, for the release time and the two
 * output filters. Each range pairs two functions that must stay inverse to each other, or a value
 * would shift when it is stored and read back. The lambdas ignore the start and end that JUCE
 * passes in and use their own constants or captures. Both filters share the frequency helpers and
 * differ in the pivot and in the end that holds the "off" band.
 */
#include "processor/ParameterRanges.h"

#include "parameters/ParameterIds.h"

#include <cmath>

namespace
{
constexpr float lowestFilterHz = 10.0f;
constexpr float highestFilterHz = 20000.0f;

// The upper half of both filter controls: logarithmic from the pivot to 20 kHz.
float logarithmicFromHalf (float t, float pivot)
{
    // With a pivot of 200, t = 0.5 gives 200 * 100^0 = 200 Hz, 0.75 gives 200 * 100^0.5 = 2000 Hz
    // and 1 gives 20000 Hz.
    return (float) ((double) pivot * std::pow ((double) highestFilterHz / (double) pivot, (double) (2.0f * t - 1.0f)));
}

// Where a frequency above the pivot lies along the logarithmic upper half (0.5 ... 1).
float logarithmicProportion (float c, float pivot)
{
    // The inverse of logarithmicFromHalf: 2000 Hz with a pivot of 200 is log 10 / log 100 = 0.5 of
    // the way, so 0.75.
    return 0.5f + 0.5f * (float) (std::log ((double) c / (double) pivot) / std::log ((double) highestFilterHz / (double) pivot));
}

// Both halves give the pivot at 0.5, so the curve has no jump. With a pivot of 200, t = 0.25 gives
// 10 + 0.5 * 190 = 105 Hz.
float frequencyOfProportion (float t, float pivot)
{
    if (t <= 0.5f)
        return lowestFilterHz + 2.0f * t * (pivot - lowestFilterHz);
    return logarithmicFromHalf (t, pivot);
}
} // namespace

juce::NormalisableRange<float> makeSkewedReleaseBase()
{
    // JUCE computes a proportion as ((x - start) / (end - start))^skew. Solving (90 / 1490)^skew =
    // 0.5 gives about 0.247, which puts 100 ms at the middle.
    const float skew = std::log (0.5f) / std::log ((100.0f - 10.0f) / (1500.0f - 10.0f));
    return { 10.0f, 1500.0f, 0.01f, skew, false };
}

juce::NormalisableRange<float> makeReleaseRange (const juce::NormalisableRange<float>& skewedBase)
{
    // Captured by value below, so the range stays usable after the caller's object is gone.
    const auto base = skewedBase;
    const float s = base.start;
    const float e = base.end;
    // The joint of the two halves is taken from the base itself, so they meet there even if its
    // skew changes. At v = 0.25 the linear half gives 10 + 90 * 0.5 = 55 ms.
    const float m = base.convertFrom0to1 (0.5f);

    juce::NormalisableRange<float> range {
        s, e,
        [base, s, m] (float, float, float v)
        {
            v = juce::jlimit (0.0f, 1.0f, v);
            if (v <= 0.5f)
                return s + (m - s) * 2.0f * v;
            return base.convertFrom0to1 (v);
        },
        [base, s, e, m] (float, float, float x)
        {
            x = juce::jlimit (s, e, x);
            if (x <= m)
                return 0.5f * (x - s) / (m - s);
            return base.convertTo0to1 (x);
        }
    };
    // The constructor that takes functions leaves the interval at 0; without this line values
    // would not snap to the base's steps.
    range.interval = base.interval;
    return range;
}

juce::NormalisableRange<float> makeOutputHpfRange()
{
    constexpr float pivot = 200.0f;
    constexpr float offBand = 0.02f;

    return {
        0.0f, highestFilterHz,
        [] (float, float, float v)
        {
            v = juce::jlimit (0.0f, 1.0f, v);
            // The lowest 2% of travel means off, and the other 98% is stretched back to 0 to 1: v
            // = 0.51 gives 0.49 / 0.98 = 0.5, which is 200 Hz.
            if (v < offBand)
                return ParameterIds::outputHpfOff;
            return frequencyOfProportion ((v - offBand) / (1.0f - offBand), pivot);
        },
        [] (float, float, float x)
        {
            const auto r = std::round (x);
            // Rounding comes first, so 9.6 counts as 10 Hz and lies at 0.02, while 9.4 becomes 9
            // and goes to the off position.
            if (r < lowestFilterHz)
                return 0.0f;
            const auto c = juce::jmin (r, highestFilterHz);
            if (c <= pivot)
                return offBand + (c - lowestFilterHz) / juce::jmax (pivot - lowestFilterHz, 0.0001f) * (1.0f - offBand) * 0.5f;
            return juce::jlimit (offBand, 1.0f, offBand + logarithmicProportion (c, pivot) * (1.0f - offBand));
        },
        [] (float, float, float x)
        {
            // Legal values are whole hertz or off; the same rounding as above keeps a snapped
            // value and its position in agreement.
            const auto r = std::round (x);
            return r < lowestFilterHz ? ParameterIds::outputHpfOff : juce::jmin (r, highestFilterHz);
        }
    };
}

juce::NormalisableRange<float> makeOutputLpfRange()
{
    constexpr float pivot = 2000.0f;
    constexpr float offBand = 0.02f;

    return {
        lowestFilterHz, ParameterIds::outputLpfOff,
        [] (float, float, float v)
        {
            v = juce::jlimit (0.0f, 1.0f, v);
            // The mirror of the high-pass: the band is the top 2%, and v = 0.49 gives 0.49 / 0.98
            // = 0.5, which is 2000 Hz.
            if (v > 1.0f - offBand)
                return ParameterIds::outputLpfOff;
            return frequencyOfProportion (v / (1.0f - offBand), pivot);
        },
        [] (float, float, float x)
        {
            const auto r = std::round (x);
            // 20000 Hz is still a working filter and lies at 0.98, just below the band; a value
            // that rounds to 20001 or more is off.
            if (r > highestFilterHz)
                return 1.0f;
            const auto c = juce::jmax (r, lowestFilterHz);
            if (c <= pivot)
                return (c - lowestFilterHz) / juce::jmax (pivot - lowestFilterHz, 0.0001f) * (1.0f - offBand) * 0.5f;
            return juce::jlimit (0.0f, 1.0f - offBand, logarithmicProportion (c, pivot) * (1.0f - offBand));
        },
        [] (float, float, float x)
        {
            const auto r = std::round (x);
            if (r > highestFilterHz)
                return ParameterIds::outputLpfOff;
            return juce::jmax (r, lowestFilterHz);
        }
    };
}
