/*
 * Measures how long a plug-in takes to process a signal, and how much it changes the level.
 * timeSignal copies the signal into a work buffer, has processTimed run the plug-in over it in
 * place, and repeats that from a new copy for each repetition. The plug-in is not reset in
 * between, so its state carries over from the warm-up into the timed runs. Times are divided by
 * the channel-samples of the signal before the median and extremes are taken.
 */
#include "side-by-side/BlockTimer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace
{
// JUCE's referencing AudioBuffer allocates nothing below this many channels.
constexpr int maxChannels = 32;

// Pools the squares of the first `numChannels` channels into one RMS figure; silence gives the
// -200 dB floor rather than minus infinity.
float rmsDb (const juce::AudioBuffer<float>& audio, int numChannels)
{
    double sumOfSquares = 0.0;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* data = audio.getReadPointer (ch);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            sumOfSquares += (double) data[i] * data[i];
    }
    const auto count = (double) numChannels * audio.getNumSamples();
    return juce::Decibels::gainToDecibels ((float) std::sqrt (sumOfSquares / juce::jmax (count, 1.0)), -200.0f);
}

// Clearing first matters when `work` has more channels than the signal: the extra ones would
// otherwise keep the plug-in's previous output.
void loadSignal (juce::AudioBuffer<float>& work, const juce::AudioBuffer<float>& signal)
{
    work.clear();
    for (int ch = 0; ch < signal.getNumChannels(); ++ch)
        work.copyFrom (ch, 0, signal, ch, 0, signal.getNumSamples());
}

/** Processes `work` in place, block by block; returns the time spent in processBlock in ns. */
double processTimed (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& work, int blockSize)
{
    juce::MidiBuffer midi;
    std::array<float*, maxChannels> channels {};
    const auto numChannels = work.getNumChannels();
    const auto numSamples = work.getNumSamples();

    // Hosts run their audio callbacks with denormals flushed; so do we, for every plug-in alike.
    const juce::ScopedNoDenormals noDenormals;
    // Started after the local set-up, so the clock covers just the block loop.
    const auto start = std::chrono::steady_clock::now();

    for (int offset = 0; offset < numSamples; offset += blockSize)
    {
        // The last block may be shorter: 1000 samples in blocks of 512 give 512 and then 488.
        const auto length = juce::jmin (blockSize, numSamples - offset);
        for (int ch = 0; ch < numChannels; ++ch)
            channels[(size_t) ch] = work.getWritePointer (ch, offset);

        // Refers to the memory of `work` without copying, so the plug-in's output replaces its
        // input there.
        juce::AudioBuffer<float> block (channels.data(), numChannels, length);
        midi.clear();
        plugin.processBlock (block, midi);
    }

    return std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

// Takes a copy because it sorts. For 1, 2, 3, 10 `middle` is 2, and the result is 0.5 * (2 + 3) =
// 2.5.
double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

SignalTiming timeSignal (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& signal, int blockSize,
                         int repetitions)
{
    const auto signalChannels = signal.getNumChannels();
    // The buffer must hold the larger of the plug-in's input and output counts: four inputs and
    // two outputs with a stereo signal give 4 channels. The signal itself may have at most
    // `maxChannels`, the size of the pointer array in processTimed.
    const auto numChannels = juce::jlimit (signalChannels, maxChannels,
                                           juce::jmax (plugin.getTotalNumInputChannels(),
                                                       plugin.getTotalNumOutputChannels(), signalChannels));
    juce::AudioBuffer<float> work (numChannels, signal.getNumSamples());

    loadSignal (work, signal);
    processTimed (plugin, work, blockSize);

    SignalTiming timing;
    std::vector<double> nsPerChannelSample;
    // Counts the signal's channels, not those of `work`, so silent extra inputs do not make a
    // plug-in look cheaper per sample.
    const auto channelSamples = (double) signalChannels * signal.getNumSamples();
    for (int i = 0; i < repetitions; ++i)
    {
        loadSignal (work, signal);
        nsPerChannelSample.push_back (processTimed (plugin, work, blockSize) / channelSamples);
    }

    // `work` still holds the output of the last repetition here. At least one repetition is
    // needed, since the extremes below are dereferenced.
    timing.levelChangeDb = rmsDb (work, signalChannels) - rmsDb (signal, signalChannels);
    timing.medianNs = median (nsPerChannelSample);
    timing.fastestNs = *std::min_element (nsPerChannelSample.begin(), nsPerChannelSample.end());
    timing.slowestNs = *std::max_element (nsPerChannelSample.begin(), nsPerChannelSample.end());
    return timing;
}
