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
constexpr double rate = 48000.0;

/** Noise whose level moves between loud, medium and quiet stretches: attacks, holds and releases. */
juce::AudioBuffer<float> programme (int numSamples)
{
    auto audio = sig::noise (1, numSamples, 0.9f, 21);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto stretch = (i / 3000) % 4;
        audio.setSample (0, i, audio.getSample (0, i) * (stretch == 0 ? 1.0f : stretch == 1 ? 0.3f : stretch == 2 ? 0.01f : 0.6f));
    }
    return audio;
}

juce::AudioBuffer<float> asPair (const juce::AudioBuffer<float>& mono)
{
    juce::AudioBuffer<float> pair (2, mono.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        pair.copyFrom (ch, 0, mono, 0, 0, mono.getNumSamples());
    return pair;
}

/** Left at `leftLevel`, right at `rightLevel`, both steady. */
juce::AudioBuffer<float> steadyPair (int numSamples, float leftLevel, float rightLevel)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    juce::FloatVectorOperations::fill (audio.getWritePointer (0), leftLevel, numSamples);
    juce::FloatVectorOperations::fill (audio.getWritePointer (1), rightLevel, numSamples);
    return audio;
}

int firstDifference (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b, int channelB)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (channelA, i) != b.getSample (channelB, i))
            return i;
    return -1;
}
} // namespace

// One envelope drives a linked pair; with two equal channels it is the mono
// envelope, sample for sample. In dual mono each channel follows its own: the
// left one exactly as mono; the right one too in the program-dependent mode,
// while the manual mode releases the right channel without the shortening near
// the threshold.
TEST (CompressorLink, EqualChannelsRunAsMono)
{
    const auto mono = programme (48000);
    const auto pair = asPair (mono);

    for (int type = 0; type < 4; ++type)
        for (const auto autoRelease : { 0.0f, 1.0f })
            for (const auto detector : { 0.0f, 1.0f })
            {
                SCOPED_TRACE ("type " + juce::String (type) + (autoRelease > 0.5f ? ", program release" : ", manual")
                              + (detector > 0.5f ? ", peak" : ", RMS"));
                const EngineSettings settings { { id::mode, (float) type }, { id::autoRelease, autoRelease },
                                                { id::detectorPeak, detector }, { id::threshold, -24.0f } };
                const auto monoOut = processedByEngine (settings, mono);

                const auto linked = processedByEngine (settings, pair);
                EXPECT_EQ (firstDifference (monoOut, 0, linked, 0), -1);
                EXPECT_EQ (firstDifference (monoOut, 0, linked, 1), -1);

                const auto dual = processedByEngine (settings + EngineSettings { { id::dualMono, 1.0f } }, pair);
                EXPECT_EQ (firstDifference (monoOut, 0, dual, 0), -1);
                if (autoRelease > 0.5f)
                    EXPECT_EQ (firstDifference (monoOut, 0, dual, 1), -1);
                else
                    EXPECT_GE (firstDifference (monoOut, 0, dual, 1), 0) << "the right channel's release is not shortened";
            }
}

// Driven into the limiter, which acts and lets go again, mono still gives the left
// channel of a linked pair of equal channels, at host blocks that hold several
// stretches and at blocks shorter than one.
TEST (CompressorLink, EqualChannelsRunAsMonoIntoTheLimiter)
{
    auto mono = programme (48000);
    mono.applyGain (1.6f);
    const auto pair = asPair (mono);

    for (const auto limiter : { 1.0f, 2.0f })
        for (const auto blockSize : { 512, 100 })
        {
            SCOPED_TRACE ("limiter mode " + juce::String (limiter) + ", blocks of " + juce::String (blockSize));
            const EngineSettings settings { { id::safeMode, limiter }, { id::threshold, -6.0f }, { id::inputGain, 6.0f } };
            const auto monoOut = processedByEngine (settings, mono, rate, blockSize);
            EXPECT_GT (monoOut.getMagnitude (0, 0, monoOut.getNumSamples()), 0.99f) << "the limiter is reached";
            const auto linked = processedByEngine (settings, pair, rate, blockSize);
            EXPECT_EQ (firstDifference (monoOut, 0, linked, 0), -1);
        }
}

TEST (CompressorLink, TheRightChannelOfManualDualMonoReleasesWithoutTheShortening)
{
    // Both channels 3 dB over the threshold, then quiet: the release starts within
    // 6 dB of the threshold, where the left one is up to 15 % faster.
    EngineRig rig (rate, 16);
    applySettings (rig, { { id::dualMono, 1.0f }, { id::threshold, -20.0f }, { id::releaseMs, 200.0f }, { id::trafoOn, 0.0f } });
    rig.prepare (rate, 16);
    auto loud = steadyPair ((int) rate, (float) model::toLevel (-17.0), (float) model::toLevel (-17.0));
    rig.process (loud, 16);
    auto quiet = steadyPair ((int) (0.2 * rate), 0.001f, 0.001f);
    const auto trace = GainReductionTrace::record (rig, quiet, 16);

    int leftAhead = 0;
    for (size_t i = 0; i < trace.left.size(); ++i)
    {
        ASSERT_GE (trace.left[i], trace.right[i]) << "call " << i;
        leftAhead += trace.left[i] > trace.right[i] ? 1 : 0;
    }
    EXPECT_GT (leftAhead, 20);
}

TEST (CompressorLink, LinkedStereoGivesBothChannelsTheLouderOnesGain)
{
    for (int type = 0; type < 4; ++type)
    {
        SCOPED_TRACE ("type " + juce::String (type));
        const EngineSettings settings { { id::mode, (float) type }, { id::threshold, -30.0f }, { id::trafoOn, 0.0f } };
        const auto input = steadyPair ((int) rate, 0.5f, 0.01f);

        EngineRig linked (rate, 512);
        applySettings (linked, settings);
        linked.prepare (rate, 512);
        auto linkedOut = input;
        linked.process (linkedOut, 512);
        const auto& linkedMeters = linked.engine->meters;
        EXPECT_LT (linkedMeters.gainReductionDb (0), -8.0f);
        EXPECT_EQ (linkedMeters.gainReductionDb (1), linkedMeters.gainReductionDb (0));
        EXPECT_NEAR (model::toDb (linkedOut.getSample (1, 47999) / 0.01), linkedMeters.gainReductionDb (0), 0.01);

        EngineRig dual (rate, 512);
        applySettings (dual, settings + EngineSettings { { id::dualMono, 1.0f } });
        dual.prepare (rate, 512);
        auto dualOut = input;
        dual.process (dualOut, 512);
        EXPECT_NEAR (dual.engine->meters.gainReductionDb (0), linkedMeters.gainReductionDb (0), 0.01);
        EXPECT_EQ (dual.engine->meters.gainReductionDb (1), 0.0f) << "the quiet channel keeps its level";
        EXPECT_NEAR (dualOut.getSample (1, 47999), 0.01f, 1.0e-5f);
    }
}

TEST (CompressorLink, LinkingTakesOverTheLouderEnvelopeWhenTheCrossfadeEnds)
{
    EngineRig rig (rate, 16);
    applySettings (rig, { { id::dualMono, 1.0f }, { id::threshold, -30.0f }, { id::trafoOn, 0.0f } });
    rig.prepare (rate, 16);
    auto before = steadyPair ((int) rate, 0.5f, 0.01f);
    rig.process (before, 16);
    EXPECT_EQ (rig.engine->meters.gainReductionDb (1), 0.0f);

    rig.set (id::dualMono, 0.0f);
    auto after = steadyPair ((int) (0.05 * rate), 0.5f, 0.01f);
    const auto trace = GainReductionTrace::record (rig, after, 16);

    // The 10 ms crossfade (480 samples) ends in call 29; until then the channels stay apart.
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ (trace.right[(size_t) i], 0.0f) << "call " << i;
    for (auto i = (size_t) 31; i < trace.left.size(); ++i)
        EXPECT_EQ (trace.right[i], trace.left[i]) << "call " << i;
}
