#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace hostkit
{
struct ChannelStats
{
    float peakDb = -200.0f;
    float rmsDb = -200.0f;
};

ChannelStats measureChannel (const juce::AudioBuffer<float>& audio, int channel);

/** "L peak -6.02 dBFS  rms -9.03 dBFS" lines, one per channel. */
juce::String describeLevels (const juce::String& title, const juce::AudioBuffer<float>& audio);
} // namespace hostkit
