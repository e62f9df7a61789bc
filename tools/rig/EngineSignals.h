#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

/** Small deterministic signals for engine tests and benchmarks. */
namespace engineSignals
{
inline juce::AudioBuffer<float> sine (int numChannels, int numSamples, double sampleRate, double frequencyHz,
                                      float amplitude)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate);
        for (int ch = 0; ch < numChannels; ++ch)
            audio.setSample (ch, i, sample);
    }
    return audio;
}

/** Uniform noise of the given peak; each channel its own sequence. */
inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, float peak, juce::int64 seed = 1)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    juce::Random random (seed);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (ch, i, peak * (2.0f * random.nextFloat() - 1.0f));
    return audio;
}

/** A square wave of the given peak. */
inline juce::AudioBuffer<float> square (int numChannels, int numSamples, int periodSamples, float peak)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
        for (int ch = 0; ch < numChannels; ++ch)
            audio.setSample (ch, i, (i % periodSamples) < periodSamples / 2 ? peak : -peak);
    return audio;
}

inline juce::AudioBuffer<float> silence (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    audio.clear();
    return audio;
}

inline float largestMagnitude (const juce::AudioBuffer<float>& audio, int start = 0)
{
    float largest = 0.0f;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        largest = juce::jmax (largest, audio.getMagnitude (ch, start, audio.getNumSamples() - start));
    return largest;
}

/** The first index from which `a` and `b` agree exactly to the end, on every channel. */
inline int firstIndexOfExactAgreement (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    int first = 0;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = a.getNumSamples() - 1; i >= 0; --i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
            {
                first = juce::jmax (first, i + 1);
                break;
            }
    return first;
}

/** RMS gain in dB of `output` relative to `input` over samples from `start`. */
inline float gainDb (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int channel, int start)
{
    const auto length = input.getNumSamples() - start;
    return juce::Decibels::gainToDecibels (output.getRMSLevel (channel, start, length)
                                           / input.getRMSLevel (channel, start, length), -400.0f);
}
} // namespace engineSignals
