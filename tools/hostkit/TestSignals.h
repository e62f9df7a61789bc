#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace hostkit
{
/** Generated test signals, the same on every run (fixed random seeds). */
juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double sampleRate, double frequencyHz, float levelDb);
juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float levelDb, juce::int64 seed = 1);

/** A synthetic drum loop at 120 bpm: a low decaying sine kick on every beat
    and decaying noise bursts (snare and hats) in between, peaking at -6 dBFS. */
juce::AudioBuffer<float> makeDrums (int numChannels, int numSamples, double sampleRate, juce::int64 seed = 7);

/** Parses "sine:FREQ:DB", "noise:DB" or "drums"; empty on a malformed spec. */
std::optional<juce::AudioBuffer<float>> makeSignalFromSpec (const juce::String& spec, int numChannels, int numSamples,
                                                            double sampleRate);
} // namespace hostkit
