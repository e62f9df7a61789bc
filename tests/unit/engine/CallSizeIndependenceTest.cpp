#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace id = ParameterIds;

namespace
{
/** Kicks, snares and hats at 120 bpm, a different pattern on the right: material
    whose statistics change from one part of a bar to the next. */
juce::AudioBuffer<float> drums (int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    audio.clear();
    juce::Random random (17);
    const auto beat = (int) (0.5 * sampleRate);
    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = audio.getWritePointer (ch);
        const auto offset = ch == 0 ? 0 : beat / 3;
        for (int i = 0; i < numSamples; ++i)
        {
            const auto inBeat = (i + offset) % beat;
            const auto beatIndex = (i + offset) / beat;
            const auto t = inBeat / sampleRate;
            auto x = 0.0;
            if (beatIndex % 2 == 0)
                x += 0.9 * std::exp (-t * 18.0) * std::sin (juce::MathConstants<double>::twoPi * (50.0 + 90.0 * std::exp (-t * 40.0)) * t);
            else
                x += 0.5 * std::exp (-t * 30.0) * (2.0 * random.nextDouble() - 1.0);
            const auto inHalf = inBeat % (beat / 2);
            x += 0.15 * std::exp (-inHalf / sampleRate * 90.0) * (2.0 * random.nextDouble() - 1.0);
            out[i] = (float) x;
        }
    }
    return audio;
}

/** Calls of every length from a single sample up: the same sequence each run. */
class IrregularCalls
{
public:
    int next() { return random.nextInt (6) == 0 ? 1 + random.nextInt (8) : 1 + random.nextInt (1500); }

private:
    juce::Random random { 4321 };
};

/** `input` through an engine prepared for 512-sample blocks, in calls of `callSize`
    samples (0: irregular calls). */
juce::AudioBuffer<float> render (const EngineSettings& settings, const juce::AudioBuffer<float>& input, double sampleRate,
                                 int numChannels, int callSize)
{
    EngineRig rig (sampleRate, 512);
    applySettings (rig, settings);
    rig.prepare (sampleRate, 512);

    juce::AudioBuffer<float> audio (numChannels, input.getNumSamples());
    for (int ch = 0; ch < numChannels; ++ch)
        audio.copyFrom (ch, 0, input, ch, 0, input.getNumSamples());

    IrregularCalls irregular;
    for (int start = 0; start < audio.getNumSamples();)
    {
        const auto length = juce::jmin (callSize > 0 ? callSize : irregular.next(), audio.getNumSamples() - start);
        juce::AudioBuffer<float> call (audio.getArrayOfWritePointers(), numChannels, start, length);
        rig.processBlock (call);
        start += length;
    }
    return audio;
}

/** The first sample at which the two renders differ, or -1. */
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (std::memcmp (a.getReadPointer (ch, i), b.getReadPointer (ch, i), sizeof (float)) != 0)
                return i;
    return -1;
}
} // namespace

// An offline bounce sounds like real-time playback: whatever lengths the host
// calls with, the engine's output is the same, bit for bit, as with 512-sample
// calls. The program-dependent release and the automatic gain's compensation
// learn from the material over periods of fixed duration, not per call.
TEST (CallSizeIndependence, EveryCallSizeGivesTheOutputOf512SampleCalls)
{
    const EngineSettings loud { { id::threshold, -30.0f }, { id::drive, 0.0f } };
    struct Case
    {
        const char* name;
        EngineSettings settings;
        int numChannels = 2;
    };
    const Case cases[] = {
        { "manual release, type 0", loud },
        { "program release, type 0", loud + EngineSettings { { id::autoRelease, 1.0f }, { id::mode, 0.0f } } },
        { "program release, type 1", loud + EngineSettings { { id::autoRelease, 1.0f }, { id::mode, 1.0f } } },
        { "program release, type 2", loud + EngineSettings { { id::autoRelease, 1.0f }, { id::mode, 2.0f } } },
        { "program release, type 3", loud + EngineSettings { { id::autoRelease, 1.0f }, { id::mode, 3.0f } } },
        { "program release, type 3, RMS, dual mono",
          loud + EngineSettings { { id::autoRelease, 1.0f }, { id::mode, 3.0f }, { id::detectorPeak, 0.0f }, { id::dualMono, 1.0f } } },
        { "program release, type 1, mono", loud + EngineSettings { { id::autoRelease, 1.0f }, { id::mode, 1.0f } }, 1 },
        { "manual release, type 0, mono", loud, 1 },
        { "manual release, type 2, no transformer, mono", loud + EngineSettings { { id::mode, 2.0f }, { id::trafoOn, 0.0f } }, 1 },
        { "auto gain, raised input", loud + EngineSettings { { id::autoGainOn, 1.0f }, { id::inputGain, 9.0f } } },
        { "auto gain, raised input, dual mono, program release",
          loud + EngineSettings { { id::autoGainOn, 1.0f }, { id::inputGain, 6.0f }, { id::dualMono, 1.0f }, { id::autoRelease, 1.0f } } },
        { "RMS detector, long release", loud + EngineSettings { { id::detectorPeak, 0.0f }, { id::releaseMs, 700.0f } } },
    };

    for (const auto rate : { 48000.0, 44100.0 })
    {
        const auto input = drums ((int) (3.0 * rate), rate);
        for (const auto& c : cases)
        {
            const auto reference = render (c.settings, input, rate, c.numChannels, 512);
            for (const auto callSize : { 32, 4096, 8192, 10000, 0 })
            {
                SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (rate) + " Hz, "
                              + (callSize > 0 ? "calls of " + juce::String (callSize) : juce::String ("irregular calls")));
                const auto rendered = render (c.settings, input, rate, c.numChannels, callSize);
                EXPECT_EQ (firstDifference (reference, rendered), -1);
            }
        }
    }
}
