#include "engine/EnvelopeFollower.h"
#include "engine/FastMath.h"
#include "engine/ProgramTiming.h"
#include "support/CompressorModel.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"
#include "support/GainReductionTrace.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace model = compressorModel;
namespace sig = engineSignals;

namespace
{
constexpr double thresholdDb = -30.0;
constexpr double burstStartMs = 1000.0;
constexpr double burstMs = 20.0;
constexpr double burstEndMs = burstStartMs + burstMs;

/** One isolated transient: 20 ms at -6 dBFS in a steady floor at -60 dBFS. */
juce::AudioBuffer<float> isolatedTransient (double sampleRate, double totalMs = 1600.0)
{
    const auto length = (int) (totalMs * 0.001 * sampleRate);
    juce::AudioBuffer<float> audio (1, length);
    for (int i = 0; i < length; ++i)
    {
        const auto ms = i * 1000.0 / sampleRate;
        audio.setSample (0, i, ms >= burstStartMs && ms < burstEndMs ? 0.5f : 0.001f);
    }
    return audio;
}

EngineSettings programSettings (int type, float releaseMs)
{
    return { { id::mode, (float) type }, { id::autoRelease, 1.0f }, { id::releaseMs, releaseMs },
             { id::threshold, (float) thresholdDb }, { id::trafoOn, 0.0f } };
}

GainReductionTrace traceTransient (int type, float releaseMs, double sampleRate, int callSize)
{
    EngineRig rig (sampleRate, 512);
    applySettings (rig, programSettings (type, releaseMs));
    rig.prepare (sampleRate, 512);
    auto audio = isolatedTransient (sampleRate);
    return GainReductionTrace::record (rig, audio, callSize);
}

/** The shape of the release after the transient, read from a trace. */
struct ReleaseShape
{
    size_t deepestCall = 0;
    double holdMs = 0.0;       // from the deepest reduction until it starts to rise
    size_t releaseStart = 0;   // first call of the release
};

ReleaseShape shapeOf (const GainReductionTrace& trace)
{
    ReleaseShape shape;
    for (auto i = (size_t) trace.callAt (burstStartMs); i < (size_t) trace.callAt (burstEndMs + 100.0); ++i)
        if (trace.left[i] < trace.left[shape.deepestCall])
            shape.deepestCall = i;
    const auto deepest = trace.left[shape.deepestCall];
    shape.releaseStart = shape.deepestCall;
    while (shape.releaseStart < trace.left.size() && trace.left[shape.releaseStart] < deepest + 0.05f)
        ++shape.releaseStart;
    shape.holdMs = trace.msAt ((int) shape.releaseStart) - trace.msAt ((int) shape.deepestCall);
    return shape;
}

/** Release rate in dB per ms over [fromMs, toMs) after the release start. */
double riseRate (const GainReductionTrace& trace, const ReleaseShape& shape, double fromMs, double toMs)
{
    const auto start = shape.releaseStart + (size_t) trace.callAt (fromMs);
    const auto end = shape.releaseStart + (size_t) trace.callAt (toMs);
    return (double) (trace.left[end] - trace.left[start]) / (trace.msAt ((int) end) - trace.msAt ((int) start));
}

/** The envelope level in dB behind a gain reduction of `gainDb`. */
double envelopeDb (int type, float gainDb)
{
    return model::levelDbForGain (gainDb, model::effectiveThresholdDb (thresholdDb, type), type, 1.0);
}

/** Milliseconds after the burst until the reduction has come back above `gainDb`. */
double recoveryMs (const GainReductionTrace& trace, float gainDb)
{
    return trace.msUntil (burstEndMs, [gainDb] (float g) { return g > gainDb; });
}

struct HoldRange
{
    double shortestMs, longestMs;
};

// The timing hold of each type's family, plus the second hold (at most an eighth of it, 4 ... 8 ms).
HoldRange holdRangeOf (int type)
{
    switch (type)
    {
        case 0: return { 3.0, 9.0 * 1.125 };
        case 1: return { 10.0, 24.0 * 1.125 };
        case 2: return { 4.0, 14.0 * 1.125 };
        default: return { 6.0, 46.0 + 46.0 / 8.0 };
    }
}
} // namespace

// After an isolated transient the gain reduction holds, then releases in stages:
// a first stage of a quarter of the release time, a much slower second stage of
// a tenth of it, then a final stage faster than the second (steady material).
TEST (ProgramRelease, AnIsolatedTransientHoldsThenReleasesInStages)
{
    constexpr float releaseMs = 100.0f;
    for (int type = 0; type < 4; ++type)
    {
        SCOPED_TRACE ("type " + juce::String (type));
        const auto trace = traceTransient (type, releaseMs, 48000.0, 8);
        const auto shape = shapeOf (trace);
        const auto range = holdRangeOf (type);
        // The meters see a call of 8 samples (1/6 ms) at a time.
        EXPECT_GE (shape.holdMs, range.shortestMs - 0.5);
        EXPECT_LE (shape.holdMs, range.longestMs + 0.5);

        // A steady floor after the burst: no crest, so the stages take 25 % and 10 % of the release time.
        const auto first = riseRate (trace, shape, 2.0, 0.25 * releaseMs - 2.0);
        const auto second = riseRate (trace, shape, 0.25 * releaseMs + 2.0, 0.35 * releaseMs - 2.0);
        const auto final = riseRate (trace, shape, 0.35 * releaseMs + 2.0, 0.35 * releaseMs + 40.0);
        EXPECT_GT (first, 0.1);
        EXPECT_GT (first, 20.0 * second);
        EXPECT_GT (final, 2.0 * second);
    }
}

// Whatever the material asks for, the envelope never falls faster than the
// "releaseMs" setting would let it fall in the manual mode (60 dB per release time).
TEST (ProgramRelease, NeverReleasesFasterThanTheManualSetting)
{
    constexpr int callSize = 8;
    for (int type = 0; type < 4; ++type)
        for (const auto releaseMs : { 10.0f, 100.0f, 1500.0f })
        {
            SCOPED_TRACE ("type " + juce::String (type) + ", release " + juce::String (releaseMs) + " ms");
            const auto trace = traceTransient (type, releaseMs, 48000.0, callSize);
            const auto shape = shapeOf (trace);
            const auto fastestFallDb = -60.0 * callSize / (releaseMs * 0.001 * 48000.0);

            auto steepestFallDb = 0.0;
            for (auto i = shape.deepestCall; i + 1 < trace.left.size() && trace.left[i + 1] < -0.5f; ++i)
                steepestFallDb = std::min (steepestFallDb, envelopeDb (type, trace.left[i + 1]) - envelopeDb (type, trace.left[i]));
            EXPECT_GE (steepestFallDb, fastestFallDb - 1.0e-3);

            // With a long setting the floor is what limits the first stage.
            if (releaseMs > 1000.0f)
            {
                EXPECT_NEAR (steepestFallDb, fastestFallDb, 0.05 * std::abs (fastestFallDb));
            }
        }
}

// The program-dependent attack weighs each step by the jump and by the crest: after
// spiky material has made the attack coefficient fast, a large jump of the level
// lands the envelope on the level instead of overshooting it (which would dip
// the gain far below what the level asks for).
TEST (ProgramRelease, AnAttackStepLandsOnTheLevelAtMost)
{
    for (const auto linked : { false, true })
    {
        SCOPED_TRACE (linked ? "linked" : "one channel");
        EnvelopeFollower envelope;
        envelope.prepare (48000.0, 100.0f);
        const auto follow = [&] (const DetectorReading& reading) {
            if (linked)
                envelope.followProgramLinked ({ reading, reading }, envelope.nextReleaseMs (100.0f, 1.0f));
            else
                envelope.followProgramChannel (0, reading, envelope.nextReleaseMs (100.0f, 1.0f), true);
        };

        // Quiet clicks: the crest factor at its limit of 4 pulls the attack coefficient down.
        for (int i = 0; i < 4800; ++i)
        {
            if (i % 64 == 0)
                envelope.computeTimings (CompressorType::three, 64);
            follow ({ 0.001f, 0.001f, 0.004f });
        }

        follow ({ 10.0f, 2.5f, 10.0f });
        EXPECT_LE (envelope.envelope (0), 10.0f);
        EXPECT_GT (envelope.envelope (0), 1.0f) << "and the attack is fast";
    }
}

// The depth, the hold and the course of the release stay close at every sample
// rate. Not identical: the crest weighting of the smoothed coefficients (attack
// (1 - 0.25 c), fast release (1 - 0.4 c)) scales per-sample coefficients, so
// right after a transient the release runs a little faster at higher rates. Type 3
// turns that into a different course: its release time grows tenfold between 8
// and 14 dB of reduction, so for it only the depth and the hold are compared.
TEST (ProgramRelease, StaysCloseAtEverySampleRate)
{
    for (int type = 0; type < 4; ++type)
    {
        const auto reference = traceTransient (type, 100.0f, 48000.0, 8);
        const auto referenceShape = shapeOf (reference);
        const auto deepest = reference.left[referenceShape.deepestCall];

        for (const auto sampleRate : { 44100.0, 96000.0, 192000.0 })
        {
            SCOPED_TRACE ("type " + juce::String (type) + " at " + juce::String (sampleRate) + " Hz");
            const auto trace = traceTransient (type, 100.0f, sampleRate, GainReductionTrace::fineCallSize (sampleRate) * 2);
            const auto shape = shapeOf (trace);
            EXPECT_NEAR (trace.left[shape.deepestCall], deepest, 0.15);
            EXPECT_NEAR (shape.holdMs, referenceShape.holdMs, 1.5);
            if (type == 3)
                continue;
            for (const auto fraction : { 0.8f, 0.6f, 0.45f })
                EXPECT_NEAR (recoveryMs (trace, fraction * deepest), recoveryMs (reference, fraction * deepest), 2.0)
                    << "back to " << fraction << " of the depth";
            for (const auto afterMs : { 100.0, 300.0, 550.0 })
            {
                const auto ms = burstEndMs + afterMs;
                EXPECT_NEAR (trace.left[(size_t) trace.callAt (ms)], reference.left[(size_t) reference.callAt (ms)], 0.4)
                    << afterMs << " ms after the burst";
            }
        }
    }
}

// The host's block size changes how often the timing is worked out from the
// previous call's statistics, not how long its times last: the depth, the hold
// and the course of the release move by about one call at most. Type 3 reads the
// deepest gain of the previous call, and its release time grows tenfold between 8
// and 14 dB of it: longer calls report deeper minima during the release and slow
// it down, so for type 3 only the depth and the hold are compared.
TEST (ProgramRelease, StaysCloseForAnyBlockSize)
{
    const auto input = isolatedTransient (48000.0);
    for (int type = 0; type < 4; ++type)
    {
        const auto reference = traceTransient (type, 100.0f, 48000.0, 8);
        const auto referenceShape = shapeOf (reference);
        const auto deepest = reference.left[referenceShape.deepestCall];
        const auto referenceOutput = processedByEngine (programSettings (type, 100.0f), input, 48000.0, 8);

        for (const auto callSize : { 16, 64, 256, 512, 2048 })
        {
            SCOPED_TRACE ("type " + juce::String (type) + " in calls of " + juce::String (callSize));
            const auto output = processedByEngine (programSettings (type, 100.0f), input, 48000.0, callSize);

            // Both outputs carry the same voicing filters, so their ratio is the ratio of the
            // gains: this call size's gain, sample by sample, from the reference's.
            GainReductionTrace trace;
            trace.sampleRate = 48000.0;
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                const auto ratio = output.getSample (0, i) / referenceOutput.getSample (0, i);
                const auto relativeDb = std::abs (referenceOutput.getSample (0, i)) > 1.0e-5f ? model::toDb (ratio) : 0.0;
                trace.left.push_back (juce::jmin (0.0f, reference.left[(size_t) i / 8] + (float) relativeDb));
            }
            const auto shape = shapeOf (trace);
            const auto oneCallMs = callSize * 1000.0 / 48000.0;

            EXPECT_NEAR (trace.left[shape.deepestCall], deepest, 0.2);
            EXPECT_NEAR (shape.holdMs, referenceShape.holdMs, 1.0 + oneCallMs);
            if (type == 3)
                continue;
            for (const auto fraction : { 0.8f, 0.6f, 0.45f })
                EXPECT_NEAR (recoveryMs (trace, fraction * deepest), recoveryMs (reference, fraction * deepest), 2.0 + oneCallMs)
                    << "back to " << fraction << " of the depth";
        }
    }
}

//==============================================================================
// The per-call timing itself.

TEST (ProgramTiming, SlowReleasesFollowTheFamilyTable)
{
    struct Case
    {
        int type;
        float slowestMs;
    };

    // 24 dB of reduction on a level that does not rise (p = 0, q = 1, g = 1): the longest
    // slow release of each family, family 0 (type 1) held to 5000 ms, family 2 to 3500 ms.
    const Case cases[] = {
        { 1, 5000.0f },          // 2.6 x 2600 ms, limited
        { 0, 2.0f * 1400.0f },   // 2 x (520 + 880)
        { 2, 3500.0f },          // 2 x 1700 x 1.2, limited
        { 3, 2.0f * 1395.0f },   // 2 x 1.55 x 900
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("type " + juce::String (c.type));
        ProgramDetectorState state;
        state.prepare (48000.0);
        ProgramTiming timing;
        for (int call = 0; call < 200; ++call)
            timing = computeProgramTiming (traitsOf ((CompressorType) c.type).programTimingFamily, 0.5f, -24.0f, 48000.0, state, 512);
        EXPECT_FLOAT_EQ (timing.slowRelease, Qelvar::dsp::timeConstantToCoefficient (48000.0, c.slowestMs));
    }
}

// Type 3 holds its release 30 ms longer for 40 ms of audio after the level last
// rose, not for 40 calls: the counter runs down by the samples of each call.
TEST (ProgramTiming, TheRisingLevelHoldOfTypeThreeLastsFortyMilliseconds)
{
    const auto family = traitsOf (CompressorType::zero).programTimingFamily;
    for (const auto callSize : { 16, 64, 480, 512, 4096 })
    {
        SCOPED_TRACE ("calls of " + juce::String (callSize));
        ProgramDetectorState state;
        state.prepare (48000.0);
        // The level has just risen (the counter is set) and now falls: the fast follower under the slow one.
        state.hold = 1920;
        state.fast = 0.1f;
        state.slow = 0.5f;

        int callsHeld = 0;
        for (int call = 0; call < 10000; ++call)
        {
            // Without the extra 30 ms the hold is 6 ... 16 ms; with it 36 ... 46 ms.
            if (computeProgramTiming (family, 0.0f, 0.0f, 48000.0, state, callSize).hold < (int) (0.026 * 48000.0))
                break;
            ++callsHeld;
        }
        EXPECT_EQ (callsHeld, (1920 + callSize - 1) / callSize - 1);
    }
}

TEST (ProgramTiming, FollowersAdvanceByTheSamplesOfTheCall)
{
    ProgramDetectorState once, twice;
    once.prepare (48000.0);
    twice.prepare (48000.0);
    computeProgramTiming (0, 0.4f, -6.0f, 48000.0, once, 512);
    computeProgramTiming (0, 0.4f, -6.0f, 48000.0, twice, 256);
    computeProgramTiming (0, 0.4f, -6.0f, 48000.0, twice, 256);
    EXPECT_NEAR (once.fast, twice.fast, 1.0e-6f);
    EXPECT_NEAR (once.slow, twice.slow, 1.0e-6f);
    EXPECT_NEAR (once.programValue, twice.programValue, 1.0e-6f);

    // 5 ms and 80 ms followers after 512 samples (10.7 ms) of a steady level.
    EXPECT_NEAR (once.fast, 0.4f * (1.0f - std::exp (-512.0f / 240.0f)), 1.0e-4f);
    EXPECT_NEAR (once.slow, 0.4f * (1.0f - std::exp (-512.0f / 3840.0f)), 1.0e-4f);
}

TEST (ProgramTiming, HoldSamplesRunFromFourToEightMilliseconds)
{
    EXPECT_EQ (holdSamples (-1.0f, 48000.0), 192);
    EXPECT_EQ (holdSamples (0.0f, 48000.0), 192);
    EXPECT_EQ (holdSamples (0.5f, 44100.0), 265);
    EXPECT_EQ (holdSamples (1.0f, 48000.0), 384);
    EXPECT_EQ (holdSamples (3.0f, 192000.0), 1536);
}
