#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace hostkit
{
/** Loads the first plug-in of a VST3 bundle (or an LV2 URI) through JUCE's own
    hosting, exactly as a host would. Returns null and fills `error` on failure. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error);
std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const juce::String& uri, double sampleRate, int blockSize,
                                                    juce::String& error);

/** Sets the main buses to mono or stereo; false when the plug-in refuses. */
bool setMainChannelCount (juce::AudioPluginInstance& plugin, int numChannels);

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);

/** Sets a parameter through the plug-in's own text parsing, as one host gesture. */
bool setParameterFromText (juce::AudioPluginInstance& plugin, const juce::String& name, const juce::String& text);

/** The name of the group that holds `parameter`, or empty when it is ungrouped. */
juce::String groupNameOf (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& parameter);

/** Runs `audio` through the plug-in in place, `blockSize` frames at a time. */
void processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, int blockSize);

/** The same in consecutive blocks of the given sizes, the sequence repeated as needed. */
void processInBlockSequence (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio,
                             const std::vector<int>& blockSizes);
} // namespace hostkit
