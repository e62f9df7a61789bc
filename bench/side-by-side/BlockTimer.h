#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The figures of one plug-in on one signal. */
struct SignalTiming
{
    double medianNs = 0.0; // nanoseconds per channel-sample, median of the timed repetitions
    double fastestNs = 0.0;
    double slowestNs = 0.0;
    float levelChangeDb = 0.0f; // output RMS minus input RMS of the last repetition, all channels
};

/** Runs a whole signal through a prepared plug-in in blocks, as a host's audio callback does,
    once untimed to warm up and then `repetitions` times timed. Only the processBlock calls are
    timed: each repetition starts from a fresh copy of the signal, outside the clock. */
SignalTiming timeSignal (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& signal, int blockSize,
                         int repetitions);

/** The middle value (the mean of the two middle ones for an even count); 0 when empty. */
double median (std::vector<double> values);
