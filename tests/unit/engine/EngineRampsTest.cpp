#include "engine/SafetyLimiter.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
constexpr int blockSize = 512;
constexpr int switchAt = 1000;
constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };

/** One engine switched from `before` to `after` at `switchAt`, one running `after` throughout. */
struct SwitchedRun
{
    juce::AudioBuffer<float> input, switched, steady;
};

SwitchedRun runSwitch (double sampleRate, const EngineSettings& before, const EngineSettings& after,
                       juce::AudioBuffer<float> input)
{
    SwitchedRun run { input, input, input };
    const auto length = input.getNumSamples();

    EngineRig switchedRig (sampleRate, blockSize);
    applySettings (switchedRig, before);
    switchedRig.prepare (sampleRate, blockSize);
    juce::AudioBuffer<float> head (run.switched.getArrayOfWritePointers(), input.getNumChannels(), 0, switchAt);
    switchedRig.process (head, blockSize);
    applySettings (switchedRig, after);
    juce::AudioBuffer<float> tail (run.switched.getArrayOfWritePointers(), input.getNumChannels(), switchAt, length - switchAt);
    switchedRig.process (tail, blockSize);

    EngineRig steadyRig (sampleRate, blockSize);
    applySettings (steadyRig, before + after);
    steadyRig.prepare (sampleRate, blockSize);
    steadyRig.process (run.steady, blockSize);
    return run;
}

int rampLength (double sampleRate, double ms) { return (int) std::floor (ms * 0.001 * sampleRate); }
} // namespace

// A ramp of N samples reaches its target exactly on its N-th sample: from there on the
// switched engine gives the same samples as one that had the new setting all along.
TEST (EngineRamps, EachRampTakesItsNumberOfSamplesAtEverySampleRate)
{
    struct Case
    {
        const char* name;
        double ms;
        EngineSettings before, after;
    };

    const EngineSettings louder { { id::outputGain, 12.0f }, { id::safeMode, limiterSetting::off } };
    const EngineSettings filtered { { id::outputHpf, 1000.0f } };
    const Case cases[] = {
        { "bypass", 20.0, louder + EngineSettings { { id::bypassOn, 0.0f } }, { { id::bypassOn, 1.0f } } },
        { "mix", 25.0, filtered + EngineSettings { { id::mix, 1.0f } }, { { id::mix, 0.0f } } },
        { "output gain", 25.0, { { id::outputGain, 0.0f }, { id::safeMode, limiterSetting::off } }, { { id::outputGain, 12.0f } } },
        { "input gain", 25.0, transparentSettings + EngineSettings { { id::inputGain, 0.0f }, { id::safeMode, limiterSetting::off } },
          { { id::inputGain, 12.0f } } },
        { "output high-pass off", 40.0, { { id::outputHpf, 1000.0f } }, { { id::outputHpf, 0.0f } } },
        { "output low-pass off", 30.0, { { id::outputLpf, 1000.0f } }, { { id::outputLpf, 20001.0f } } },
    };

    for (const auto sampleRate : rates)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (sampleRate) + " Hz");
            const auto run = runSwitch (sampleRate, c.before, c.after, sig::noise (2, switchAt + 10000, 0.1f));
            EXPECT_EQ (sig::firstIndexOfExactAgreement (run.switched, run.steady) - switchAt,
                       rampLength (sampleRate, c.ms) - 1);
        }
}

// A limiter change fades to the dry signal in 10 ms and back in 10 ms (the fade
// ends a sample or two early where 10 ms exceed 1000 samples).
TEST (EngineRamps, AModeChangeFadesThroughTheDrySignal)
{
    for (const auto sampleRate : rates)
    {
        SCOPED_TRACE (juce::String (sampleRate) + " Hz");
        const EngineSettings filtered { { id::outputHpf, 1000.0f } };
        const auto run = runSwitch (sampleRate, filtered + EngineSettings { { id::safeMode, limiterSetting::safe } },
                                    { { id::safeMode, limiterSetting::aggro } }, sig::noise (2, switchAt + 10000, 0.1f));

        const auto fade = (int) std::lround (0.01 * sampleRate);
        const auto agreement = sig::firstIndexOfExactAgreement (run.switched, run.steady) - switchAt;
        EXPECT_LE (agreement, 2 * fade - 1);
        EXPECT_GE (agreement, 2 * fade - 4);

        // Halfway the output is the dry signal.
        const auto middle = switchAt + fade - 1;
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (run.switched.getSample (ch, middle), run.input.getSample (ch, middle), 1.0e-4f);
    }
}

TEST (EngineRamps, TheLimiterComesInOverItsGlide)
{
    const auto ceiling = SafetyLimiter::ceilingAmplitude();
    for (const auto sampleRate : rates)
    {
        SCOPED_TRACE (juce::String (sampleRate) + " Hz");
        // At mix 0 the limiter sees the dry square alone, unchanged by the compressor and the mode fade.
        const auto run = runSwitch (sampleRate, { { id::safeMode, limiterSetting::off }, { id::mix, 0.0f } },
                                    { { id::safeMode, limiterSetting::safe } },
                                    sig::square (2, switchAt + 10000, 100, 2.0f));
        int lastOverCeiling = 0;
        for (int i = 0; i < run.switched.getNumSamples(); ++i)
            if (std::abs (run.switched.getSample (0, i)) > ceiling)
                lastOverCeiling = i;
        EXPECT_EQ (lastOverCeiling - switchAt, rampLength (sampleRate, 23.0) - 2);
    }
}
