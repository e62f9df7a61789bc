/*
 * Runs whole-engine signals through the output end (bypass, mix, output gain, output filters and
 * safety limiter) and checks the samples that come out. Most tests go through runEngine, which
 * hands back a processed copy, so the input stays available for comparison. Tests that change a
 * parameter mid-stream or read the rig back build an EngineRig themselves: apply the settings,
 * prepare, then process in place. Paths that must not alter the samples are compared bit for bit,
 * while measured gains get a tolerance.
 */
#include "engine/SafetyLimiter.h"
#include "support/AudioExpectations.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

#include <limits>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

juce::AudioBuffer<float> runEngine (const EngineSettings& settings, const juce::AudioBuffer<float>& input,
                                    double sampleRate = rate)
{
    return processedByEngine (settings, input, sampleRate, blockSize);
}

// Reads the gain back from the rig instead of using the literal the test set, so the expected
// factor comes from the value the parameter really holds. 12 dB gives 10^0.6, about 3.98, and 0 dB
// gives exactly 1.
float outputGainOf (const EngineRig& rig)
{
    return std::pow (10.0f, rig.value (id::outputGain) / 20.0f);
}
} // namespace

TEST (EngineOutputEnd, SilenceStaysExactlyZero)
{
    const std::pair<const char*, EngineSettings> cases[] = {
        { "defaults", {} },
        { "output gain, both filters", { { id::outputGain, 12.0f }, { id::outputHpf, 1000.0f }, { id::outputLpf, 2000.0f } } },
        { "half mix, aggro", { { id::mix, 0.5f }, { id::safeMode, limiterSetting::aggro } } },
        { "bypassed", { { id::bypassOn, 1.0f }, { id::outputGain, 12.0f } } },
        { "limiter off", { { id::safeMode, limiterSetting::off } } },
    };

    for (const auto& [name, settings] : cases)
        for (const int channels : { 1, 2 })
        {
            SCOPED_TRACE (juce::String (name) + ", " + juce::String (channels) + " channel(s)");
            const auto output = runEngine (settings, sig::silence (channels, 48000));
            // Compared with zero and no tolerance: one tiny residue from a filter, the limiter or
            // the gain in a single sample fails the case.
            EXPECT_EQ (sig::largestMagnitude (output), 0.0f);
        }
}

TEST (EngineOutputEnd, BypassGivesTheInputBackExactlyAfterItsCrossfade)
{
    for (const auto limiter : { limiterSetting::off, limiterSetting::safe })
    {
        SCOPED_TRACE ("limiter mode " + juce::String (limiter));
        EngineRig rig (rate, blockSize);
        applySettings (rig, { { id::outputGain, 12.0f }, { id::safeMode, limiter } });
        rig.prepare (rate, blockSize);

        const auto input = sig::noise (2, 9600, 0.5f);
        auto output = input;
        // head and tail refer to the memory of output and copy nothing. The two process calls
        // therefore write one continuous result, with bypass switched on between them at sample
        // 2400.
        juce::AudioBuffer<float> head (output.getArrayOfWritePointers(), 2, 0, 2400);
        rig.process (head, blockSize);
        rig.set (id::bypassOn, 1.0f);
        juce::AudioBuffer<float> tail (output.getArrayOfWritePointers(), 2, 2400, 9600 - 2400);
        rig.process (tail, blockSize);

        // 20 ms at 48 kHz are 960 samples, so exact agreement is required from sample 3360 on.
        // Earlier samples may still hold a blend with the 12 dB louder signal.
        const auto crossfadeEnd = 2400 + (int) (0.02 * rate);
        expectIdentical (input, output, crossfadeEnd);

        auto last = sig::noise (2, blockSize, 0.25f, 9);
        // Taken before processBlock overwrites the buffer, so the expected level comes from the
        // input and not from the engine's own result.
        const auto lastPeakDb = juce::Decibels::gainToDecibels (last.getMagnitude (1, 0, blockSize));
        rig.processBlock (last);
        EXPECT_NEAR (rig.engine->meters.outputLevelDb (1), lastPeakDb, 1.0e-4f) << "the meters keep measuring the output";
    }
}

TEST (EngineOutputEnd, MixZeroGivesTheInputTimesTheOutputGainExactly)
{
    for (const auto gainDb : { -12.0f, 0.0f, 12.0f })
    {
        SCOPED_TRACE ("output gain " + juce::String (gainDb));
        EngineRig rig (rate, blockSize);
        // The high-pass and the low threshold would change the wet signal clearly, so any share of
        // it leaking through at mix 0 breaks the comparison. Noise of 0.2 times 3.98 peaks near
        // 0.8, which leaves the limiter nothing to hold back.
        applySettings (rig, { { id::mix, 0.0f }, { id::outputGain, gainDb }, { id::outputHpf, 500.0f }, { id::threshold, -40.0f } });
        rig.prepare (rate, blockSize);

        const auto input = sig::noise (2, 24000, 0.2f);
        auto output = input;
        rig.process (output, blockSize);

        expectScaledCopy (input, output, outputGainOf (rig));
    }
}

TEST (EngineOutputEnd, TheLimiterKeepsEverySampleUnderTheCeiling)
{
    // -0.01 dBFS, up to the rounding of one float product (gain x sample).
    const auto ceiling = SafetyLimiter::ceilingAmplitude() * (1.0f + std::numeric_limits<float>::epsilon());
    const std::pair<const char*, juce::AudioBuffer<float>> signals[] = {
        { "full-scale square", sig::square (2, 48000, 96, 1.0f) },
        { "full-scale noise", sig::noise (2, 48000, 1.0f) },
        { "full-scale 1 kHz sine", sig::sine (2, 48000, rate, 1000.0, 1.0f) },
    };

    for (const auto mode : { limiterSetting::safe, limiterSetting::aggro })
        for (const auto& [name, input] : signals)
        {
            SCOPED_TRACE (juce::String (name) + ", limiter mode " + juce::String (mode));
            const auto output = runEngine (transparentSettings + EngineSettings { { id::outputGain, 12.0f }, { id::safeMode, mode } },
                                           input);
            EXPECT_LE (sig::largestMagnitude (output), ceiling);
            // The lower bound keeps a limiter that mutes the signal or turns it down far too much
            // from passing.
            EXPECT_GT (sig::largestMagnitude (output), 0.9f * ceiling);
        }

    // The same square without the limiter must reach about 3.98, which shows that the peaks above
    // were held down by the limiter and not by another stage.
    const auto unlimited = runEngine (transparentSettings + EngineSettings { { id::outputGain, 12.0f }, { id::safeMode, limiterSetting::off } },
                                      signals[0].second);
    EXPECT_NEAR (sig::largestMagnitude (unlimited), 4.0f, 0.05f) << "with the limiter off the gain passes";
}

TEST (EngineOutputEnd, TheLimiterRecoversWithItsReleaseTime)
{
    struct Case
    {
        float mode;
        double releaseSeconds;
    };

    for (const auto& c : { Case { limiterSetting::safe, 0.15 }, Case { limiterSetting::aggro, 0.01 } })
    {
        SCOPED_TRACE ("limiter mode " + juce::String (c.mode));
        // Half a second at 6 dB over the ceiling pulls the gain down to 1/2; then a quiet sine.
        auto input = sig::square (1, 48000, 64, 2.0f);
        const auto quiet = sig::sine (1, 24000, rate, 50.0, 0.1f);
        for (int i = 24000; i < 48000; ++i)
            input.setSample (0, i, quiet.getSample (0, i - 24000));

        // At mix 0 the limiter works on the dry input alone: the compressor's own release stays out of the measurement.
        const auto output = runEngine ({ { id::safeMode, c.mode }, { id::mix, 0.0f } }, input);

        // Sample where the quiet sine peaks one release time after the switch.
        const auto atReleaseTime = 24000 + (int) (c.releaseSeconds * rate);
        // A gain read near a zero crossing would divide by almost nothing, so the search picks the
        // largest input sample nearby. The window of 960 samples is one full period of the 50 Hz
        // sine. For the 10 ms release it starts at 24480 - 480 = 24000, just after the loud square
        // ends.
        int peakIndex = atReleaseTime;
        for (int i = atReleaseTime - 480; i < atReleaseTime + 480; ++i)
            if (std::abs (input.getSample (0, i)) > std::abs (input.getSample (0, peakIndex)))
                peakIndex = i;
        const auto gain = output.getSample (0, peakIndex) / input.getSample (0, peakIndex);
        // Exponential recovery from ceiling / 2, about 0.499, towards 1. It is evaluated at the
        // peak actually found, so a peak lying off the nominal release time adds no error. Exactly
        // one release time after the switch the gain would be 1 - 0.501 x 0.368, about 0.82.
        const auto expected = 1.0f - (1.0f - SafetyLimiter::ceilingAmplitude() / 2.0f)
                                         * (float) std::exp (-(peakIndex - 24000) / (c.releaseSeconds * rate));
        EXPECT_NEAR (gain, expected, 0.01f);
    }
}

TEST (EngineOutputEnd, OutputFiltersAreThreeDecibelsDownAtTheirCutoff)
{
    struct Case
    {
        const char* parameter;
        float cutoffHz;
        double sampleRate;
        // One octave beyond the cutoff on the side the filter removes, except in the last case,
        // where an octave above 12 kHz would pass Nyquist and 21.6 kHz is used instead.
        double stopBandHz;
    };

    const Case cases[] = {
        { id::outputHpf, 100.0f, 48000.0, 50.0 },   { id::outputHpf, 1000.0f, 44100.0, 500.0 },
        { id::outputHpf, 2500.0f, 192000.0, 1250.0 }, { id::outputLpf, 1000.0f, 48000.0, 2000.0 },
        { id::outputLpf, 5000.0f, 96000.0, 10000.0 }, { id::outputLpf, 12000.0f, 44100.0, 24000.0 * 0.9 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameter) + " " + juce::String (c.cutoffHz) + " Hz at " + juce::String (c.sampleRate));
        const auto settings = transparentSettings + EngineSettings { { c.parameter, c.cutoffHz } };
        const auto length = (int) c.sampleRate;

        const auto atCutoff = sig::sine (1, length, c.sampleRate, c.cutoffHz, 0.1f);
        EXPECT_NEAR (sig::gainDb (atCutoff, runEngine (settings, atCutoff, c.sampleRate), 0, length / 2), -3.01f, 0.05f);

        // A sine at or above Nyquist would alias and measure another frequency.
        if (c.stopBandHz < c.sampleRate * 0.5)
        {
            const auto stopBand = sig::sine (1, length, c.sampleRate, c.stopBandHz, 0.1f);
            // A first-order slope is only about 7 dB down an octave past its cutoff, so this limit
            // demands a steeper one.
            EXPECT_LT (sig::gainDb (stopBand, runEngine (settings, stopBand, c.sampleRate), 0, length / 2), -9.0f);
        }
    }
}

TEST (EngineOutputEnd, OffSentinelsLeaveTheSignalBitExact)
{
    const auto input = sig::noise (2, 24000, 0.3f);
    const auto reference = runEngine (transparentSettings, input);
    // Shows first that the transparent settings alone return the input, so a mismatch below can
    // only come from the filter value under test.
    expectIdentical (input, reference);

    // 9.4 and 20000.6 check that off is a range of values at the end of each parameter and not one
    // exact number.
    const std::pair<const char*, float> offValues[] = {
        { id::outputHpf, 0.0f }, { id::outputHpf, 9.4f }, { id::outputLpf, 20001.0f }, { id::outputLpf, 20000.6f },
    };
    for (const auto& [parameter, value] : offValues)
    {
        SCOPED_TRACE (juce::String (parameter) + " = " + juce::String (value));
        expectIdentical (reference, runEngine (transparentSettings + EngineSettings { { parameter, value } }, input));
    }
}

TEST (EngineOutputEnd, TheHighPassStaysStableAtLowSampleRates)
{
    // 20 kHz lies above Nyquist at 22.05 kHz; the cutoff is held below it, as the low-pass's is.
    const auto input = sig::noise (2, 22050, 0.1f);
    const auto output = runEngine (transparentSettings + EngineSettings { { id::outputHpf, 20000.0f } }, input, 22050.0);
    // The upper bound is twice the noise amplitude, which a filter running away would soon pass.
    // The lower one rejects an output that is merely silent.
    EXPECT_LT (sig::largestMagnitude (output), 0.2f);
    EXPECT_GT (sig::largestMagnitude (output), 0.0f);
}
