#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace id = ParameterIds;

namespace
{
constexpr double referenceRate = 44100.0;

/** Partials from 80 Hz to 1.9 kHz with fixed phases, at about -10 dB RMS: the
    same sound at every rate from 4 kHz up, nothing near any Nyquist. */
juce::AudioBuffer<float> bandLimitedSignal (int numSamples, double sampleRate)
{
    constexpr double partialsHz[] { 80.0, 190.0, 330.0, 470.0, 720.0, 1010.0, 1350.0, 1900.0 };
    juce::AudioBuffer<float> audio (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        double x = 0.0;
        for (size_t p = 0; p < std::size (partialsHz); ++p)
            x += std::sin (juce::MathConstants<double>::twoPi * partialsHz[p] * i / sampleRate + 0.7 * (double) p);
        for (int ch = 0; ch < 2; ++ch)
            audio.setSample (ch, i, (float) (0.11 * x));
    }
    return audio;
}

struct Rendered
{
    juce::AudioBuffer<float> output;
    /** The meter's gain reduction per call of 10 ms over the last second, in dB. */
    std::vector<float> reductionDb;
};

Rendered render (const EngineSettings& settings, double sampleRate, double seconds = 2.0)
{
    const auto callSize = juce::jmax (1, (int) std::lround (0.01 * sampleRate));
    const auto numSamples = (int) std::lround (seconds * sampleRate);
    EngineRig rig (sampleRate, callSize);
    applySettings (rig, settings);
    rig.prepare (sampleRate, callSize);

    Rendered rendered { bandLimitedSignal (numSamples, sampleRate), {} };
    const auto lastSecond = numSamples - (int) sampleRate;
    for (int start = 0; start < numSamples; start += callSize)
    {
        const auto length = juce::jmin (callSize, numSamples - start);
        juce::AudioBuffer<float> call (rendered.output.getArrayOfWritePointers(), 2, start, length);
        rig.processBlock (call);
        if (start >= lastSecond)
            rendered.reductionDb.push_back (rig.engine->meters.gainReductionDb (0));
    }
    return rendered;
}

float mean (const std::vector<float>& values)
{
    double sum = 0.0;
    for (auto v : values)
        sum += v;
    return (float) (sum / (double) juce::jmax ((size_t) 1, values.size()));
}

bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return false;
    return true;
}
} // namespace

// Every filter the engine designs stays below Nyquist: at low rates the sidechain
// voicing peaks (3 to 6.5 kHz) would otherwise lie beyond it, the biquad would
// run away and the detector would hear next to nothing. On material well below
// every Nyquist, each type compresses as deeply as at 44.1 kHz, and steadily.
TEST (EngineLowRates, EveryTypeCompressesAsAt44kOnBandLimitedMaterial)
{
    for (int type = 0; type < 4; ++type)
    {
        const EngineSettings settings { { id::mode, (float) type }, { id::threshold, -30.0f } };
        const auto reference = mean (render (settings, referenceRate).reductionDb);
        ASSERT_LT (reference, -3.0f) << "type " << type << " should compress this signal at 44.1 kHz";

        for (const auto rate : { 8000.0, 11025.0, 16000.0, 22050.0 })
        {
            SCOPED_TRACE ("type " + juce::String (type) + " at " + juce::String (rate) + " Hz");
            const auto rendered = render (settings, rate);
            ASSERT_TRUE (allFinite (rendered.output));
            const auto reduction = mean (rendered.reductionDb);
            EXPECT_NEAR (reduction, reference, 2.0f);

            // Stable: the reduction does not wander over the last second.
            const auto [lowest, highest] = std::minmax_element (rendered.reductionDb.begin(), rendered.reductionDb.end());
            EXPECT_LT (*highest - *lowest, 3.0f);
        }
    }
}

// From 4 kHz up no rate silences a signal, whatever the type, and with the
// character equaliser, the sidechain high-pass at its highest setting, drive and
// the output filters all working.
TEST (EngineLowRates, NoRateFrom4kHzUpSilencesTheSignal)
{
    const EngineSettings busy { { id::depth, 6.0f },  { id::tilt, -5.0f },       { id::clarity, 8.0f },
                                { id::scHpf, 241.0f }, { id::drive, 0.5f },      { id::outputHpf, 300.0f },
                                { id::outputLpf, 15000.0f }, { id::detail, 5.0f }, { id::autoGainOn, 1.0f } };

    for (const auto rate : { 4000.0, 4410.0, 6000.0, 8000.0, 11025.0, 16000.0, 22050.0, 32000.0 })
        for (int type = 0; type < 4; ++type)
            for (const auto* extra : { &busy, static_cast<const EngineSettings*> (nullptr) })
            {
                SCOPED_TRACE ("type " + juce::String (type) + " at " + juce::String (rate) + " Hz"
                              + (extra != nullptr ? ", every stage on" : ", defaults"));
                auto settings = EngineSettings { { id::mode, (float) type } };
                if (extra != nullptr)
                    settings = settings + *extra;
                const auto rendered = render (settings, rate, 1.0);
                ASSERT_TRUE (allFinite (rendered.output));
                const auto half = rendered.output.getNumSamples() / 2;
                EXPECT_GT (rendered.output.getRMSLevel (0, half, half), 0.02f);
                EXPECT_GT (rendered.output.getRMSLevel (1, half, half), 0.02f);
            }
}
