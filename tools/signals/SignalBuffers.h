/*
 * Allocates a buffer of the wanted size and lets the matching writer from TestSignals.h fill it. A
 * new buffer's contents are undefined, so these functions depend on the writers setting every
 * sample.
 */
#pragma once

#include "signals/TestSignals.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The test signals as JUCE buffers, for whichever JUCE the including code is built on. */
namespace testSignals
{
inline juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double sampleRate, double frequencyHz,
                                          float levelDb)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    writeSine (audio.getArrayOfWritePointers(), numChannels, numSamples, sampleRate, frequencyHz, levelDb);
    return audio;
}

// Channels get different noise, but the first is the same for any channel count.
inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float levelDb, juce::int64 seed = 1)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    writeNoise (audio.getArrayOfWritePointers(), numChannels, numSamples, levelDb, seed);
    return audio;
}

// Every channel gets the same loop.
inline juce::AudioBuffer<float> makeDrums (int numChannels, int numSamples, double sampleRate, juce::int64 seed = 7)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    writeDrums (audio.getArrayOfWritePointers(), numChannels, numSamples, sampleRate, seed);
    return audio;
}
} // namespace testSignals
