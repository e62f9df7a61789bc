#pragma once

#include <juce_core/juce_core.h>

/** What a run of the built tolv-host gave: its exit code and its output (standard
    output and error together). */
struct ToolResult
{
    int exitCode = -1;
    juce::String output;
};

/** Runs tolv-host with `arguments`, its environment changed as `env` would with
    `environment` ("NAME=value" to set, "-u", "NAME" to unset). */
ToolResult runHostTool (const juce::StringArray& arguments, const juce::StringArray& environment = {});

/** The lines of `output` that start with `prefix`. */
juce::StringArray linesStartingWith (const juce::String& output, const juce::String& prefix);
