/*
 * Checks the shortened release coefficient near the threshold, and the clamp heldBetween, against
 * slower or simpler references. Two tests sweep float envelopes around the threshold of each
 * setting: one demands bit equality with exactCoefficient, the other counts how often
 * predictedCoefficient differs from it. The rest turn coefficients back into milliseconds and
 * compare the clamp with juce::jlimit.
 */
#include "engine/ReleaseShortening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qelvar::dsp;

namespace
{
struct Setting
{
    double sampleRate;
    float releaseMs;
    float thresholdDb;
};

constexpr Setting settings[] {
    { 44100.0, 100.0f, -18.0f }, { 48000.0, 100.0f, -30.0f }, { 48000.0, 10.0f, -30.0f },  { 48000.0, 11.0f, -6.0f },
    { 96000.0, 1500.0f, -40.0f }, { 192000.0, 333.3f, -12.5f }, { 44100.0, 1499.0f, 0.0f }, { 48000.0, 25.0f, -52.0f },
};

/** Every `stride`-th float envelope the band of `near` reaches. */
template <typename Visit>
void forEnvelopesIn (const ReleaseShortening& near, float thresholdDb, int stride, Visit&& visit)
{
    // The sweep starts and ends 6.1 dB from the threshold, a little outside the 6 dB band, so that
    // reaches() decides where the edges lie.
    auto e = std::pow (10.0f, (thresholdDb - 6.1f) / 20.0f);
    const auto last = std::pow (10.0f, (thresholdDb + 6.1f) / 20.0f);
    while (e < last)
    {
        if (near.reaches (e))
            visit (e);
        // Stepping by neighbouring floats gives uneven mantissas that a decibel grid would miss.
        // The target 10 keeps the steps upward: the highest threshold, 0 dB, ends the sweep near
        // 2.02.
        for (int i = 0; i < stride; ++i)
            e = std::nextafter (e, 10.0f);
    }
}
} // namespace

TEST (ReleaseShortening, GivesTheLongChainsCoefficientBitForBit)
{
    for (const auto& s : settings)
    {
        const auto near = ReleaseShortening::at (s.thresholdDb);
        forEnvelopesIn (near, s.thresholdDb, 4999, [&] (float e) {
            ASSERT_EQ (near.coefficient (e, s.releaseMs, s.sampleRate), near.exactCoefficient (e, s.releaseMs, s.sampleRate))
                << "rate " << s.sampleRate << ", release " << s.releaseMs << ", threshold " << s.thresholdDb << ", e " << e;
        });
    }
}

TEST (ReleaseShortening, PredictsTheCoefficientInAlmostEverySample)
{
    // Each miss costs the step a wait on the long chain: the prediction is only worth it
    // while misses stay rare, at every rate and release time (the held ones included).
    for (const auto& s : settings)
    {
        const auto near = ReleaseShortening::at (s.thresholdDb);
        int total = 0, misses = 0;
        forEnvelopesIn (near, s.thresholdDb, 61, [&] (float e) {
            ++total;
            misses += near.predictedCoefficient (e, s.releaseMs, s.sampleRate) != near.exactCoefficient (e, s.releaseMs, s.sampleRate);
        });
        // Guards against an empty sweep: 12 dB is about two octaves of 2^23 floats, so a stride of
        // 61 gives roughly 275,000 visits.
        EXPECT_GT (total, 100000);
        EXPECT_LT (misses, total / 30) << "rate " << s.sampleRate << ", release " << s.releaseMs << ", threshold " << s.thresholdDb;
    }
}

TEST (ReleaseShortening, ShortensByUpToFifteenPercentWithinSixDecibels)
{
    const auto near = ReleaseShortening::at (-20.0f);
    // Inverts a fall of 60 dB per release time: -6.907755 is ln 0.001, and 48 is the samples per
    // millisecond.
    const auto releaseTimeOf = [] (float coefficient) { return -6.907755 / std::log ((double) coefficient) / 48.0; };
    const struct
    {
        // The shortening fades linearly in dB: 3 dB away, half of 15 % remains, so 100 ms becomes
        // 92.5 ms.
        float envelopeDb, expectedMs;
    } cases[] { { -20.0f, 85.0f }, { -17.0f, 92.5f }, { -23.0f, 92.5f }, { -14.01f, 100.0f }, { -26.05f, 100.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (releaseTimeOf (near.coefficient (std::pow (10.0f, c.envelopeDb / 20.0f), 100.0f, 48000.0)), c.expectedMs, 0.05)
            << c.envelopeDb << " dB";
    EXPECT_FALSE (near.reaches (std::pow (10.0f, -27.0f / 20.0f)));
    EXPECT_FALSE (near.reaches (std::pow (10.0f, -13.0f / 20.0f)));
}

TEST (FastMath, HeldBetweenLimitsAsJlimitDoes)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto x : { -2.0f, -0.0f, 0.0f, 0.25f, 1.0f, 3.0f, std::numeric_limits<float>::infinity() })
        EXPECT_EQ (heldBetween (0.0f, 1.0f, x), juce::jlimit (0.0f, 1.0f, x)) << x;
    // NaN compares unequal to itself, so it needs its own check.
    EXPECT_TRUE (std::isnan (heldBetween (0.0f, 1.0f, nan)));
    // EXPECT_EQ treats -0 and +0 as equal, so the sign is compared separately.
    EXPECT_EQ (std::signbit (heldBetween (0.0f, 1.0f, -0.0f)), std::signbit (juce::jlimit (0.0f, 1.0f, -0.0f)));
}
