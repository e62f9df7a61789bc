/*
 * Writes sine, noise and drum signals into plain channel arrays, using only the standard library.
 * The random parts come from NoiseSequence, so a seed fixes them. The add functions mix into what
 * is already there, which is why writeDrums clears the channels first and sets the level last.
 */
#include "signals/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace testSignals
{
namespace
{
constexpr double twoPi = static_cast<double> (2 * 3.141592653589793238L);

// -6 dB gives about 0.501; -1000 dB and below count as silence.
float decibelsToGain (float decibels)
{
    return decibels > -1000.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

// Draws one noise value per sample frame and adds it to all channels. A burst that would pass the
// end of the buffer is cut there.
void addDecayingBurst (float* const* channels, int numChannels, int numSamples, int start, int length, float peak,
                       float decayPerSample, NoiseSequence& noise)
{
    float envelope = peak;
    for (int i = 0; i < length && start + i < numSamples; ++i)
    {
        const auto sample = envelope * (noise.nextFloat() * 2.0f - 1.0f);
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][start + i] += sample;
        envelope *= decayPerSample;
    }
}

void addKick (float* const* channels, int numChannels, int numSamples, int start, int length, double sampleRate)
{
    double phase = 0.0;
    for (int i = 0; i < length && start + i < numSamples; ++i)
    {
        const auto t = (double) i / sampleRate;
        const auto frequency = 50.0 + 70.0 * std::exp (-t * 30.0);
        // The phase is summed step by step because the pitch falls, from 120 Hz at the start to
        // about 53.5 Hz after 0.1 s.
        phase += twoPi * frequency / sampleRate;
        const auto sample = (float) (0.8 * std::exp (-t * 8.0) * std::sin (phase));
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][start + i] += sample;
    }
}

float peakMagnitude (const float* const* channels, int numChannels, int numSamples)
{
    float peak = 0.0f;
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            peak = std::max (peak, std::abs (channels[ch][i]));
    return peak;
}
} // namespace

std::int32_t NoiseSequence::nextInt()
{
    // Unsigned arithmetic lets the product wrap without undefined behaviour; the mask keeps 48
    // bits of state.
    state = (std::int64_t) ((((std::uint64_t) state) * 0x5deece66dULL + 11) & 0xffffffffffffULL);
    return (std::int32_t) (state >> 16);
}

float NoiseSequence::nextFloat()
{
    const auto result = static_cast<float> (static_cast<std::uint32_t> (nextInt()))
                        / (static_cast<float> (std::numeric_limits<std::uint32_t>::max()) + 1.0f);
    // The largest integers round up to 2^32 as floats and would give exactly 1, so the result is
    // held just below it.
    return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
}

void writeSine (float* const* channels, int numChannels, int numSamples, double sampleRate, double frequencyHz,
                float levelDb)
{
    const auto amplitude = decibelsToGain (levelDb);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = amplitude * (float) std::sin (twoPi * frequencyHz * i / sampleRate);
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][i] = sample;
    }
}

void writeNoise (float* const* channels, int numChannels, int numSamples, float levelDb, std::int64_t seed)
{
    NoiseSequence noise (seed);
    // Uniform noise of peak a has an RMS of a / sqrt(3); the level is the RMS.
    const auto amplitude = decibelsToGain (levelDb) * std::sqrt (3.0f);
    // Channel by channel from one sequence: swapping the loops would change the noise.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            channels[ch][i] = amplitude * (noise.nextFloat() * 2.0f - 1.0f);
}

void writeDrums (float* const* channels, int numChannels, int numSamples, double sampleRate, std::int64_t seed)
{
    for (int ch = 0; ch < numChannels; ++ch)
        std::fill (channels[ch], channels[ch] + numSamples, 0.0f);

    NoiseSequence noise (seed);
    const auto beat = (int) (sampleRate * 0.5);
    const auto eighth = beat / 2;
    // The factor per sample that brings an envelope down to 1/e after the given time.
    const auto decay = [sampleRate] (double seconds) { return (float) std::exp (-1.0 / (seconds * sampleRate)); };

    // At 44.1 kHz an eighth is 11025 samples. Even steps get a kick, steps 2, 6, 10 a long burst
    // too, and every step a short one. Both bursts share one noise sequence, so their order
    // matters.
    for (int start = 0, step = 0; start < numSamples; start += eighth, ++step)
    {
        if (step % 2 == 0)
            addKick (channels, numChannels, numSamples, start, beat, sampleRate);
        if (step % 4 == 2)
            addDecayingBurst (channels, numChannels, numSamples, start, beat, 0.6f, decay (0.06), noise);
        addDecayingBurst (channels, numChannels, numSamples, start, eighth, 0.15f, decay (0.01), noise);
    }

    // The loop peaks at -6 dBFS, leaving room for gain in the plug-in.
    const auto peak = peakMagnitude (channels, numChannels, numSamples);
    // An empty or silent buffer is left alone, which avoids a division by zero. One gain serves
    // all channels.
    if (peak > 0.0f)
    {
        const auto gain = decibelsToGain (-6.0f) / peak;
        if (gain != 1.0f)
            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < numSamples; ++i)
                    channels[ch][i] *= gain;
    }
}
} // namespace testSignals
