#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The command line of tolv-host. */
struct HostOptions
{
    juce::String pluginPath;
    bool listParameters = false;
    juce::StringArray assignments; // "Name=text"
    juce::String inputFile;
    juce::String signalSpec = "drums";
    juce::String outputFile;
    double sampleRate = 48000.0;
    int blockSize = 512;
    int numChannels = 2;
    double seconds = 4.0;
};

/** Parses argv (without the program name); empty with `error` set on bad arguments. */
std::optional<HostOptions> parseHostOptions (const juce::StringArray& arguments, juce::String& error);

juce::String hostUsage();
