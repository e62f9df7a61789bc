/*
 * Tests the boost of quiet signals, first on a bare DetailStage fed with envelope levels, then
 * through the whole engine on audio. The bare tests pin the settled boost, how fast it moves, the
 * trigger's hysteresis and how state passes between channels. A stage builds its level up sample
 * by sample, so a case needs a stage of its own or a copy, and prepare and beginCall come before
 * the first process call.
 */
#include "engine/DetailStage.h"
#include "support/AudioExpectations.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
constexpr double rate = 48000.0;
constexpr float thresholdDb = -20.0f;

/** A prepared stage, fed one envelope level and gain reduction, in mono. */
struct Feed
{
    explicit Feed (float releaseMs = 100.0f)
    {
        stage.prepare (rate, releaseMs);
        stage.beginCall (true, releaseMs);
    }

    // Advances the stage by one sample and returns the boost in dB of the first channel; the gains
    // it writes are dropped. The envelope goes in as a linear value while threshold and reduction
    // stay in dB, so -40 dB is passed as 0.01.
    float step (float amount, float envelopeDb, float gainDb = 0.0f)
    {
        DetailInputs in;
        in.envelope[0] = std::pow (10.0f, envelopeDb / 20.0f);
        in.gainDb[0] = gainDb;
        in.thresholdDb = thresholdDb;
        float gains[2] {};
        stage.process (amount, in, false, false, gains);
        return stage.level (0);
    }

    DetailStage stage;
};

float coefficient (double seconds) { return (float) std::exp (-1.0 / (seconds * rate)); }
} // namespace

// The distance below the threshold runs through an S-curve, not a straight line. Detail 5 has a
// full amount of 4.9 dB and a width of 10.5 dB, so 3 dB below gives t = 0.2857, t x t x (3 - 2t) =
// 0.198 and a target of 0.971 dB. The reduction then comes off: 9.2 - 0.85 x 2 = 7.5, while 4.6 -
// 0.85 x 12 is negative and is held at 0.
TEST (DetailStage, TheTargetGrowsWithTheDistanceBelowTheThresholdLessMostOfTheReduction)
{
    struct Case
    {
        float amount, belowDb, reductionDb, targetDb;
    };
    // amount (1 - 0.08 a^2) x detail over a width of 9 + 3a dB, a = detail / 10; less 85 % of the reduction.
    const Case cases[] = {
        { 10.0f, 6.0f, 0.0f, 4.6f },   { 10.0f, 12.0f, 0.0f, 9.2f },    { 10.0f, 30.0f, 0.0f, 9.2f },
        { 5.0f, 3.0f, 0.0f, 0.97143f }, { 10.0f, 20.0f, 2.0f, 7.5f },   { 10.0f, 6.0f, 12.0f, 0.0f },
        { 2.0f, 40.0f, 0.0f, 1.9936f }, { 10.0f, -0.1f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.amount) + " at " + juce::String (c.belowDb) + " dB below, "
                      + juce::String (c.reductionDb) + " dB reduction");
        Feed feed;
        float level = 0.0f;
        for (int i = 0; i < 3 * (int) rate; ++i)
            level = feed.step (c.amount, thresholdDb - c.belowDb, -c.reductionDb);
        // Float steps of a slow one-pole stall within a few thousandths of a decibel.
        EXPECT_NEAR (level, c.targetDb, 3.0e-3f);
        EXPECT_NEAR (feed.stage.gain (0), std::pow (10.0f, level / 20.0f), 1.0e-5f);
    }
}

// The stage settles for three seconds, then the input jumps and one second is followed sample by
// sample. Each expected value starts from the stage's own previous level, so rounding errors
// cannot add up over the run.
TEST (DetailStage, RisesAndFallsWithinItsLimits)
{
    struct Case
    {
        const char* name;
        float startBelowDb, nextBelowDb, reductionDb;
        float coefficient, largestStepDb;
    };
    const auto perSample = [] (double dbPerSecond) { return (float) (dbPerSecond / rate); };
    // Only the rising case meets its limit: 24 dB/s is 0.0005 dB per sample, but the first
    // one-pole step towards 4.6 dB would be 4.6 / 4320, about 0.0011 dB, so the limit rules until
    // 2.16 dB remain. The falls from 9.2 dB start with steps of 0.0096 and 0.0008 dB, under their
    // limits of 0.0125 and 0.002.
    const Case cases[] = {
        { "rising, 90 ms and 24 dB/s", -6.0f, 6.0f, 0.0f, coefficient (0.09), perSample (24.0) },
        { "above the threshold, 20 ms and 600 dB/s", 12.0f, -1.0f, 0.0f, coefficient (0.02), perSample (600.0) },
        { "withdrawn by reduction, release and 96 dB/s", 12.0f, 12.0f, 12.0f, coefficient (0.25), perSample (96.0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Feed feed;
        auto level = 0.0f;
        for (int i = 0; i < 3 * (int) rate; ++i)
            level = feed.step (10.0f, thresholdDb - c.startBelowDb);

        const auto target = juce::jmax (0.0f, DetailStage::boost (thresholdDb - c.nextBelowDb, thresholdDb, 9.2f, 12.0f)
                                                  - 0.85f * c.reductionDb);
        for (int i = 0; i < (int) rate; ++i)
        {
            const auto next = feed.step (10.0f, thresholdDb - c.nextBelowDb, -c.reductionDb);
            const auto unlimited = target + (level - target) * c.coefficient;
            ASSERT_LE (std::abs (next - level), c.largestStepDb + 1.0e-6f) << "sample " << i;
            // Whichever is slower: the one-pole or the rate limit.
            ASSERT_NEAR (next, std::abs (unlimited - level) < c.largestStepDb ? unlimited : level + std::copysign (c.largestStepDb, target - level),
                         1.0e-4f) << "sample " << i;
            level = next;
        }
    }
}

TEST (DetailStage, TheTriggerHasAHalfDecibelHysteresis)
{
    struct Case
    {
        bool before;
        float aboveDb;
        bool after;
    };
    // The trigger clears at 0.25 dB above and sets at 0.25 dB below, both edges included; in
    // between it keeps its state. -19.75 and -20.25 are exact as floats, so the edge cases do not
    // hang on rounding.
    const Case cases[] = {
        { true, 0.2f, true },    { true, 0.25f, false },   { false, -0.2f, false }, { false, -0.25f, true },
        { false, 0.0f, false },  { true, -3.0f, true },    { true, 6.0f, false },
    };

    for (const auto& c : cases)
    {
        DetailStage stage;
        stage.prepare (rate, 100.0f);
        // Puts the trigger into the wanted state from a full decibel away, outside the hysteresis
        // band.
        stage.trigger (0, c.before ? thresholdDb - 1.0f : thresholdDb + 1.0f, thresholdDb);
        EXPECT_EQ (stage.trigger (0, thresholdDb + c.aboveDb, thresholdDb), c.after)
            << (c.before ? "set" : "clear") << ", " << c.aboveDb << " dB above";
    }
}

TEST (DetailStage, RelinkingSplitsOrMergesTheChannels)
{
    DetailStage stage;
    stage.prepare (rate, 100.0f);
    stage.beginCall (true, 100.0f);
    DetailInputs in;
    in.envelope[0] = 0.001f; // -60 dB: boosted
    in.envelope[1] = 0.5f;   // above the threshold: not
    in.rightComputed = true;
    in.thresholdDb = thresholdDb;
    float gains[2] {};
    // After one second the left is close to its 9.2 dB while the right, about 14 dB above the
    // threshold, has stayed at 0. Merging and splitting then each get a copy of this unequal
    // state.
    for (int i = 0; i < 48000; ++i)
        stage.process (10.0f, in, true, false, gains);
    ASSERT_GT (stage.level (0), 9.0f);
    ASSERT_EQ (stage.level (1), 0.0f);
    ASSERT_FALSE (stage.isTriggered (1));

    auto merged = stage;
    merged.mergeChannels();
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ (merged.level (ch), stage.level (0));
        EXPECT_EQ (merged.gain (ch), stage.gain (0));
        EXPECT_TRUE (merged.isTriggered (ch));
    }

    auto split = stage;
    // The right's own level of 0 is overwritten: it carries on from the left's boost and trigger.
    split.splitChannels();
    EXPECT_EQ (split.level (1), stage.level (0));
    EXPECT_TRUE (split.isTriggered (1));
}

TEST (DetailStage, TheEngineLiftsQuietPassagesByTheBoost)
{
    struct Case
    {
        float detail;
        float belowDb;
        float liftDb;
    };
    // A peak-detected sine well below the threshold, where the curve has reached its full amount.
    const Case cases[] = {
        { 10.0f, 30.0f, 9.2f }, { 5.0f, 30.0f, 4.9f }, { 2.0f, 30.0f, 1.9936f }, { 0.0f, 30.0f, 0.0f },
    };

    for (const auto channels : { 1, 2 })
        for (const auto dualMono : { 0.0f, 1.0f })
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (c.detail) + ", " + juce::String (channels) + " channel(s)"
                              + (dualMono > 0.5f ? ", dual mono" : ""));
                // 30 dB below the threshold is a peak of -50 dB, about 0.0032, well past the
                // widest curve of 12 dB.
                const auto amplitude = std::pow (10.0f, (thresholdDb - c.belowDb) / 20.0f);
                const auto input = sig::sine (channels, 3 * (int) rate, rate, 1000.0, amplitude);
                const auto output = processedByEngine (transparentSettings
                                                           + EngineSettings { { id::threshold, thresholdDb },
                                                                              { id::safeMode, limiterSetting::off },
                                                                              { id::detail, c.detail },
                                                                              { id::dualMono, dualMono } },
                                                       input);
                for (int ch = 0; ch < channels; ++ch)
                    EXPECT_NEAR (sig::gainDb (input, output, ch, 2 * (int) rate), c.liftDb, 0.01f);
            }
}

TEST (DetailStage, TurnedToZeroItComesToRestAtUnityExactly)
{
    EngineRig rig (rate, 512);
    applySettings (rig, transparentSettings
                            + EngineSettings { { id::threshold, thresholdDb }, { id::safeMode, limiterSetting::off },
                                               { id::detail, 5.0f } });
    rig.prepare (rate, 512);

    // Noise of -54 to -48 dB, never near 0, where the filters of the chain round to 0.
    auto input = sig::noise (2, 2 * (int) rate, 1.0f);
    // Keeps the sign and moves the size into 0.002 to 0.004: a draw of -0.5 becomes -0.003.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const auto x = input.getSample (ch, i);
            input.setSample (ch, i, std::copysign (0.002f + 0.002f * std::abs (x), x));
        }
    auto output = input;
    // head and tail are views into output, so the rig works in place on one continuous stream
    // while input keeps the dry signal.
    juce::AudioBuffer<float> head (output.getArrayOfWritePointers(), 2, 0, (int) rate);
    rig.process (head, 512);
    const auto lift = output.getRMSLevel (0, (int) rate / 2, (int) rate / 2) / input.getRMSLevel (0, (int) rate / 2, (int) rate / 2);
    ASSERT_NEAR (juce::Decibels::gainToDecibels (lift), 4.9f, 0.01f);

    rig.set (id::detail, 0.0f);
    juce::AudioBuffer<float> tail (output.getArrayOfWritePointers(), 2, (int) rate, (int) rate);
    rig.process (tail, 512);
    // The 25 ms ramp, a call in which the boost decays, then the stage rests at unity.
    const auto atRest = (int) rate + (int) (0.025 * rate) + 2 * 512;
    // Compares from sample 48000 + 1200 + 1024 = 50224 on.
    expectIdentical (input, output, atRest);
    EXPECT_NE (input.getSample (0, (int) rate + 200), output.getSample (0, (int) rate + 200))
        << "the boost lasts while the control ramps down";
}
