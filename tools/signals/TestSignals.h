#pragma once

#include <cstdint>

/** Generated test signals, the same on every run (fixed random seeds), written
    into caller-owned channels. Free of JUCE, so that the host-side tools (built
    on JUCE as a plug-in host) and the in-process engine rig (built on the
    plug-in's own JUCE) share one compiled copy. */
namespace testSignals
{
/** A sine whose peak is the given level in dBFS, the same on every channel. */
void writeSine (float* const* channels, int numChannels, int numSamples, double sampleRate, double frequencyHz,
                float levelDb);

/** Uniform noise whose RMS is the given level in dBFS; each channel its own stretch of one sequence. */
void writeNoise (float* const* channels, int numChannels, int numSamples, float levelDb, std::int64_t seed);

/** A synthetic drum loop at 120 bpm: a low decaying sine kick on every beat and
    decaying noise bursts (snare and hats) in between, peaking at -6 dBFS. */
void writeDrums (float* const* channels, int numChannels, int numSamples, double sampleRate, std::int64_t seed);

/** The 48-bit linear congruential sequence of juce::Random, so that signals made
    before this generator left JUCE keep their exact samples. */
class NoiseSequence
{
public:
    explicit NoiseSequence (std::int64_t seed) : state (seed) {}

    /** Uniform in [0, 1). */
    float nextFloat();

private:
    std::int32_t nextInt();

    std::int64_t state;
};
} // namespace testSignals
