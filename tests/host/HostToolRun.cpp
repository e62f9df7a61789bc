/*
 * Starts the command-line host as a child process, collects what it prints and picks lines out of
 * that text.
 */
#include "host/HostToolRun.h"

namespace
{
constexpr int toolTimeoutMs = 120000;
}

ToolResult runHostTool (const juce::StringArray& arguments, const juce::StringArray& environment)
{
    juce::StringArray command;
    if (! environment.isEmpty())
    {
        // The env program applies the changes to the child alone, so the environment of the test
        // process stays as it is.
        command.add ("env");
        command.addArray (environment);
    }
    command.add (TOLV_HOST_TOOL);
    command.addArray (arguments);

    juce::ChildProcess process;
    // A failed start leaves the exit code at -1 and the output empty.
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return {};

    ToolResult result;
    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (toolTimeoutMs);
    result.exitCode = (int) process.getExitCode();
    return result;
}

juce::StringArray linesStartingWith (const juce::String& output, const juce::String& prefix)
{
    juce::StringArray found;
    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.startsWith (prefix))
            found.add (line);
    return found;
}
