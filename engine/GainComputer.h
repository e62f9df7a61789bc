#pragma once

#include "engine/CompressorType.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>

/** The static curve of the compressor: an envelope level in, the linear gain
    that the main loop applies out. Each compressor type has its own ratio that
    grows with the depth above the threshold; the soft knee widens with a deeper
    threshold; gain reduction is held to 48 dB and eased by up to 15 % where it
    runs deep. */
namespace gainComputer
{
inline constexpr float deepestReductionDb = -48.0f;
inline constexpr float levelFloorDb = -100.0f;

/** Smoothstep of x limited to 0 ... 1. */
inline float smoothStep (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    return (3.0f - 2.0f * x) * x * x;
}

/** The ratio of a type at `overDb` above the threshold (0 at and below it). */
inline float ratioFor (CompressorType type, float overDb) noexcept
{
    const auto& traits = traitsOf (type);
    if (traits.ratioRisesInSteps)
        return traits.ratioAtThreshold + 0.5f * smoothStep ((overDb - 8.0f) / 6.0f)
               + 1.25f * smoothStep ((overDb - 14.0f) / 10.0f);
    const auto over12 = juce::jmin (overDb, 12.0f) / 12.0f;
    return traits.ratioAtThreshold + traits.ratioRiseOver12Db * over12;
}

/** Knee width in dB: 2.5 dB at a 0 dB threshold, 0.35 dB more per dB below it, none when hard. */
inline float kneeWidthDb (float thresholdDb, float kneeHardness) noexcept
{
    return (juce::jmax (-thresholdDb, 0.0f) * 0.35f + 2.5f) * (1.0f - kneeHardness);
}

/** A linear level in dB, at least -100 (and -100 for silence). */
inline float levelToDecibels (float level) noexcept
{
    const auto raised = level + 1.0e-20f;
    if (! (raised > 0.0f))
        return levelFloorDb;
    // 20 log10 (x) as (20 / ln 10) ln (x): the same value, at the cost of the faster logarithm.
    return juce::jmax (8.68588963f * std::log (raised), levelFloorDb);
}

/** The gain change in dB at `overDb` above the threshold, before the limit and the taper. */
inline float curveDb (float overDb, float kneeWidth, CompressorType type) noexcept
{
    const auto halfKnee = 0.5f * kneeWidth;
    const auto hard = kneeWidth < 1.0e-6f;
    if (hard ? overDb <= 0.0f : overDb <= -halfKnee)
        return 0.0f;

    const auto slope = 1.0f - 1.0f / ratioFor (type, juce::jmax (overDb, 0.0f));
    if (hard || overDb >= halfKnee)
        return -slope * overDb;

    const auto intoKnee = overDb + halfKnee;
    return -slope * intoKnee * intoKnee / (2.0f * kneeWidth);
}

/** The whole curve in dB: the limit of 48 dB, then the taper of deep reduction. */
inline float gainChangeDb (float levelDb, float thresholdDb, CompressorType type, float kneeHardness) noexcept
{
    auto g = juce::jmax (curveDb (levelDb - thresholdDb, kneeWidthDb (thresholdDb, kneeHardness), type),
                         deepestReductionDb);
    return g * juce::jlimit (0.85f, 1.0f, 1.0f - 0.01f * std::abs (g));
}
} // namespace gainComputer

/** The gain computer's answer: the linear gain and the same gain in dB. */
struct GainReading
{
    float gain = 1.0f;
    float decibels = 0.0f;
};

/** The gain for an envelope level, a threshold in dB, a compressor type
    and the knee hardness (1 hard, 0 soft), with its value in dB (the meters,
    statistics and later stages want both; converting the gain back would cost
    a logarithm for the same figure). Reads no state. */
inline GainReading computeGainReading (float level, float thresholdDb, CompressorType type, float kneeHardness) noexcept
{
    const auto g = gainComputer::gainChangeDb (gainComputer::levelToDecibels (level), thresholdDb, type, kneeHardness);
    if (g == 0.0f)
        return {};
    // 10^(g / 20)
    return { std::exp (g * 0.115129255f), g };
}

/** The linear gain (0 < gain <= 1) alone. */
inline float computeGain (float level, float thresholdDb, CompressorType type, float kneeHardness) noexcept
{
    return computeGainReading (level, thresholdDb, type, kneeHardness).gain;
}

/** computeGain with a memory of its last question. The main loop asks each
    channel's gain once per sample, and type 1 asks again for the previous
    sample's envelope to weigh its sidechain: while the threshold and knee rest,
    that is the question just answered. */
class RememberedGain
{
public:
    const GainReading& get (float level, float thresholdDb, CompressorType type, float kneeHardness) noexcept
    {
        if (level != lastLevel || thresholdDb != lastThresholdDb || type != lastType || kneeHardness != lastHardness)
        {
            lastGain = computeGainReading (level, thresholdDb, type, kneeHardness);
            lastLevel = level;
            lastThresholdDb = thresholdDb;
            lastType = type;
            lastHardness = kneeHardness;
        }
        return lastGain;
    }

private:
    // No level equals NaN: the first question is always answered anew.
    float lastLevel = std::numeric_limits<float>::quiet_NaN();
    float lastThresholdDb = 0.0f;
    float lastHardness = 0.0f;
    CompressorType lastType = CompressorType::three;
    GainReading lastGain;
};
