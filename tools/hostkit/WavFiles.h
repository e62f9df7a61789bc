#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

namespace hostkit
{
struct LoadedAudio
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
};

std::optional<LoadedAudio> readWav (const juce::File& file, juce::String& error);

/** Writes 32-bit float WAV; false and `error` on failure. */
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error);
} // namespace hostkit
