#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The command line of tolv-bench-peers. */
struct BenchOptions
{
    juce::String tolvBundle;       // the TOLV.vst3 to measure
    juce::StringArray tolvSettings; // extra "Name=text" settings for TOLV
    double seconds = 10.0;          // of audio per repetition
    int repetitions = 9;            // timed, after one warm-up
    bool listParameters = false;
};

/** Parses argv (without the program name); empty with `error` set on bad arguments. */
std::optional<BenchOptions> parseBenchOptions (const juce::StringArray& arguments, const juce::String& defaultBundle,
                                               juce::String& error);

juce::String benchUsage();
