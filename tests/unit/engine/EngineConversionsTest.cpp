/*
 * Pins the engine's small numeric helpers without running an engine. Fast approximations are held
 * against the standard library within tolerances, while the rounding points and off values of the
 * output filters are compared exactly.
 */
#include "engine/CachedValue.h"
#include "engine/FastMath.h"
#include "engine/GainConversions.h"
#include "engine/OutputFilterValues.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qelvar::dsp;

TEST (FastMath, PadeExpFollowsExpWhereTheCoefficientsLive)
{
    // A one-pole coefficient's argument is -1 / (time constant in samples): above -1.
    for (float x = -1.0f; x <= 0.0f; x += 0.0005f)
        ASSERT_NEAR (padeExp (x), std::exp (x), 1.0e-6f) << "x = " << x;
}

TEST (FastMath, TimeConstantsBecomeOnePoleCoefficients)
{
    EXPECT_NEAR (timeConstantToCoefficient (48000.0, 10.0f), std::exp (-1.0 / 480.0), 1.0e-6);
    EXPECT_NEAR (timeConstantToCoefficient (44100.0, 100.0f), std::exp (-1.0 / 4410.0), 1.0e-6);
    // Held at 50 microseconds: a zero time constant still gives a usable pole.
    EXPECT_EQ (timeConstantToCoefficient (48000.0, 0.0f), timeConstantToCoefficient (48000.0, 0.01f));
    // 50 microseconds at 48 kHz are 2.4 samples, which gives a coefficient of about 0.659.
    EXPECT_NEAR (timeConstantToCoefficient (48000.0, 0.0f), std::exp (-1.0 / 2.4), 1.0e-6);
}

TEST (FastMath, DecayTimesFallSixtyDecibels)
{
    // The constant is the natural logarithm of 0.001, which is -60 dB. 10 ms at 48 kHz are 480
    // samples, so each one multiplies by about 0.9857. The one-sample case below has an argument
    // of -6.9, outside the range where padeExp is held to std::exp, and so is compared with
    // padeExp itself.
    EXPECT_EQ (decayTimeToCoefficient (48000.0, 10.0f), padeExp ((float) (-6.907755 / 480.0)));
    const auto perSample = decayTimeToCoefficient (48000.0, 10.0f);
    EXPECT_NEAR (20.0 * std::log10 (std::pow ((double) perSample, 480.0)), -60.0, 0.01);
    // Below one sample the decay is held at one sample.
    EXPECT_EQ (decayTimeToCoefficient (48000.0, 0.001f), padeExp (-6.907755f));
}

TEST (FastMath, FastLog2MatchesLog2AcrossTheFloatRange)
{
    // Steps of 1.37 cross 60 decades in about 440 points and, not being a power of two, keep
    // changing the mantissa.
    for (float x = 1.0e-30f; x < 1.0e30f; x *= 1.37f)
        ASSERT_NEAR (fastLog2 (x), std::log2 (x), 1.0e-4f) << "x = " << x;

    for (const auto power : { -40, -1, 0, 1, 7, 40 })
        EXPECT_FLOAT_EQ (fastLog2 (std::ldexp (1.0f, power)), (float) power);

    // 8 times the smallest float is 2 to the power -146, where the exponent bits are all 0 and the
    // mantissa alone holds the size.
    const auto subnormal = std::numeric_limits<float>::denorm_min() * 8.0f;
    EXPECT_NEAR (fastLog2 (subnormal), std::log2 (subnormal), 1.0e-3f);
}

TEST (FastMath, GainsBecomeDecibelsWithAFloor)
{
    EXPECT_NEAR (fastGainToDecibels (0.5f), -6.0206f, 1.0e-3f);
    EXPECT_NEAR (fastGainToDecibels (1.0f), 0.0f, 1.0e-6f);
    // Zero has no logarithm, so it must read like 1e-20: 20 x -20 = -400 dB.
    EXPECT_NEAR (fastGainToDecibels (0.0f), fastGainToDecibels (1.0e-20f), 1.0e-3f);
    EXPECT_NEAR (fastGainToDecibels (0.0f), -400.0f, 0.1f);
}

TEST (GainConversions, ControlGainsNeverReachZero)
{
    EXPECT_EQ (decibelsToControlGain (0.0f), 1.0f);
    EXPECT_NEAR (decibelsToControlGain (12.0f), 3.98107f, 1.0e-5f);
    // The floor is a jump: -100 dB would be 1e-5 as a plain gain, yet it gives 1e-6 like the lower
    // values.
    EXPECT_EQ (decibelsToControlGain (-100.0f), 1.0e-6f);
    EXPECT_EQ (decibelsToControlGain (-200.0f), 1.0e-6f);
    EXPECT_EQ (decibelsToControlGain (-130.0f), 1.0e-6f);
    EXPECT_EQ (peakToMeterDecibels (0.0f), -100.0f);
    EXPECT_EQ (peakToMeterDecibels (1.0e-9f), -100.0f);
    EXPECT_NEAR (peakToMeterDecibels (0.5f), -6.0206f, 1.0e-4f);
}

TEST (CachedValue, ComputesOnlyWhenTheInputChanges)
{
    CachedValue memo;
    int conversions = 0;
    const auto square = [&conversions] (float x) {
        ++conversions;
        return x * x;
    };

    EXPECT_EQ (memo.get (3.0f, square), 9.0f);
    EXPECT_EQ (memo.get (3.0f, square), 9.0f);
    EXPECT_EQ (conversions, 1);
    EXPECT_EQ (memo.get (-2.0f, square), 4.0f);
    EXPECT_EQ (conversions, 2);
    // The input stays at -2, so without this call the kept result would be returned and the count
    // would remain 2.
    memo.clear();
    EXPECT_EQ (memo.get (-2.0f, square), 4.0f);
    EXPECT_EQ (conversions, 3);
}

TEST (OutputFilterValues, RoundToWholeHertzAndKnowTheirOffValues)
{
    struct Case
    {
        float value;
        float hpfNormalised;
        bool hpfOn;
        float hpfCutoff;
        float lpfNormalised;
        bool lpfOn;
        float lpfCutoff;
    };

    // Rounding comes before the range check: 9.4 becomes 9, under the 10 Hz minimum, and turns the
    // high-pass off, while 9.5 becomes 10 and leaves it on. At the top 20000.5 becomes 20001, the
    // low-pass's off value. A filter that is off still reports a cutoff inside the range.
    const Case cases[] = {
        { 0.0f, 0.0f, false, 10.0f, 10.0f, true, 10.0f },
        { 3.0f, 0.0f, false, 10.0f, 10.0f, true, 10.0f },
        { 9.4f, 0.0f, false, 10.0f, 10.0f, true, 10.0f },
        { 9.5f, 10.0f, true, 10.0f, 10.0f, true, 10.0f },
        { 1000.4f, 1000.0f, true, 1000.0f, 1000.0f, true, 1000.0f },
        { 20000.4f, 20000.0f, true, 20000.0f, 20000.0f, true, 20000.0f },
        { 20000.5f, 20000.0f, true, 20000.0f, 20001.0f, false, 20000.0f },
        { 20001.0f, 20000.0f, true, 20000.0f, 20001.0f, false, 20000.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value " + juce::String (c.value));
        EXPECT_EQ (normaliseOutputHpfValue (c.value), c.hpfNormalised);
        EXPECT_EQ (isOutputHpfOn (c.value), c.hpfOn);
        EXPECT_EQ (outputHpfCutoff (c.value), c.hpfCutoff);
        EXPECT_EQ (normaliseOutputLpfValue (c.value), c.lpfNormalised);
        EXPECT_EQ (isOutputLpfOn (c.value), c.lpfOn);
        EXPECT_EQ (outputLpfCutoff (c.value, 48000.0), c.lpfCutoff);
    }

    // The cutoff is held to 0.49 of the sample rate, 0.49 x 22050 = 10804.5, even for the off
    // value. At 48 kHz that bound is 23520 Hz, above the whole table.
    EXPECT_FLOAT_EQ (outputLpfCutoff (15000.0f, 22050.0), 10804.5f);
    EXPECT_FLOAT_EQ (outputLpfCutoff (20001.0f, 22050.0), 10804.5f);
}
