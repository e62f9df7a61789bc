/*
 * Builds sine, noise and drum-loop buffers in memory and picks one of them from a short text spec.
 * The drum loop is mixed additively from two private helpers, which clip their tails at the end of
 * the buffer. The noise and the drums draw from a locally seeded generator, so equal arguments
 * give equal samples. A spec that fails a syntax or range check yields an empty optional, and no
 * signal is made.
 */
#include "hostkit/TestSignals.h"

#include <cmath>

namespace hostkit
{
namespace
{
bool parseNumber (const juce::String& text, double& result)
{
    // The character check turns away forms such as "1e3" or "6dB", which getDoubleValue would
    // otherwise read as far as it could, dropping the rest.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("+-.0123456789"))
        return false;
    result = trimmed.getDoubleValue();
    return std::isfinite (result);
}

// One random value goes to all channels, so the burst is mono. Each sample written takes one draw
// from the shared generator, so a change of length alters the noise of later bursts.
void addDecayingBurst (juce::AudioBuffer<float>& audio, int start, int length, float peak, float decayPerSample,
                       juce::Random& random)
{
    float envelope = peak;
    for (int i = 0; i < length && start + i < audio.getNumSamples(); ++i)
    {
        const auto sample = envelope * (random.nextFloat() * 2.0f - 1.0f);
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            audio.addSample (ch, start + i, sample);
        envelope *= decayPerSample;
    }
}

void addKick (juce::AudioBuffer<float>& audio, int start, int length, double sampleRate)
{
    double phase = 0.0;
    for (int i = 0; i < length && start + i < audio.getNumSamples(); ++i)
    {
        const auto t = (double) i / sampleRate;
        const auto frequency = 50.0 + 70.0 * std::exp (-t * 30.0);
        // Summing the phase keeps the wave continuous while the pitch drops from 120 Hz at the
        // start to about 53.5 Hz after 0.1 s, heading for 50 Hz.
        phase += juce::MathConstants<double>::twoPi * frequency / sampleRate;
        const auto sample = (float) (0.8 * std::exp (-t * 8.0) * std::sin (phase));
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            audio.addSample (ch, start + i, sample);
    }
}
} // namespace

juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double sampleRate, double frequencyHz, float levelDb)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    // The floor of -1000 dB replaces the default of -100 dB, below which the gain would be cut to
    // zero: -120 dB still gives 0.000001.
    const auto amplitude = juce::Decibels::decibelsToGain (levelDb, -1000.0f);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate);
        for (int ch = 0; ch < numChannels; ++ch)
            audio.setSample (ch, i, sample);
    }
    return audio;
}

juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float levelDb, juce::int64 seed)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    juce::Random random (seed);
    // Uniform noise of peak a has an RMS of a / sqrt(3); the level is the RMS.
    const auto amplitude = juce::Decibels::decibelsToGain (levelDb, -1000.0f) * std::sqrt (3.0f);
    // The channels are filled one after another from the same generator, so they carry different
    // noise. At -20 dB the peak is about 0.173; near 0 dB it exceeds 1.0.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (ch, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));
    return audio;
}

juce::AudioBuffer<float> makeDrums (int numChannels, int numSamples, double sampleRate, juce::int64 seed)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    // A new AudioBuffer isn't zeroed, and the helpers add to what is there.
    audio.clear();
    juce::Random random (seed);

    const auto beat = (int) (sampleRate * 0.5);
    const auto eighth = beat / 2;
    // Turns a time constant into a factor per sample: after that many seconds the envelope has
    // fallen to 1/e, about 37%.
    const auto decay = [sampleRate] (double seconds) { return (float) std::exp (-1.0 / (seconds * sampleRate)); };

    // At 48000 Hz a step is 12000 samples. Even steps get a kick, steps 2, 6, 10 the louder,
    // longer burst, and every step the short one.
    for (int start = 0, step = 0; start < numSamples; start += eighth, ++step)
    {
        if (step % 2 == 0)
            addKick (audio, start, beat, sampleRate);
        if (step % 4 == 2)
            addDecayingBurst (audio, start, beat, 0.6f, decay (0.06), random);
        addDecayingBurst (audio, start, eighth, 0.15f, decay (0.01), random);
    }

    // The loop peaks at -6 dBFS, leaving room for gain in the plug-in.
    const auto peak = audio.getMagnitude (0, numSamples);
    // A silent or empty buffer is left alone, which avoids a division by zero.
    if (peak > 0.0f)
        audio.applyGain (juce::Decibels::decibelsToGain (-6.0f) / peak);
    return audio;
}

std::optional<juce::AudioBuffer<float>> makeSignalFromSpec (const juce::String& spec, int numChannels, int numSamples,
                                                            double sampleRate)
{
    const auto parts = juce::StringArray::fromTokens (spec, ":", "");

    if (parts.size() == 1 && parts[0] == "drums")
        return makeDrums (numChannels, numSamples, sampleRate);

    double first = 0.0, second = 0.0;

    if (parts.size() == 2 && parts[0] == "noise" && parseNumber (parts[1], first) && first <= 0.0)
        return makeNoise (numChannels, numSamples, (float) first);

    // "sine:1000:-12" passes at 48000 Hz; 24000 Hz is refused, because the frequency must stay
    // below half the sample rate.
    if (parts.size() == 3 && parts[0] == "sine" && parseNumber (parts[1], first) && parseNumber (parts[2], second)
        && first > 0.0 && first < sampleRate / 2.0 && second <= 0.0)
        return makeSine (numChannels, numSamples, sampleRate, first, (float) second);

    return std::nullopt;
}
} // namespace hostkit
