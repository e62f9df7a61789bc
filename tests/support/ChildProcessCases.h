#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

/** Runs a piece of a test in a child process of the same test program, so that a
    crash, a hang or a process-wide limit (such as a file-size limit) stays there.
    A program that uses it calls `ChildProcessCases::runIfAsked` first in main. */
namespace ChildProcessCases
{
/** A child's work: it gets the argument it was started with and answers an exit code. */
using Body = std::function<int (const juce::String& argument)>;

inline std::map<juce::String, Body>& registry()
{
    static std::map<juce::String, Body> bodies;
    return bodies;
}

/** Registers a body under a name (at static initialisation: `const bool x = add (...)`). */
inline bool add (const juce::String& name, Body body)
{
    registry()[name] = std::move (body);
    return true;
}

inline constexpr const char* childFlag = "--child-case";

/** In a child started by `run`, runs the named body and answers its exit code. */
inline std::optional<int> runIfAsked (int argc, char** argv)
{
    if (argc < 4 || juce::String (argv[1]) != childFlag)
        return std::nullopt;

    const auto found = registry().find (juce::String (argv[2]));
    return found == registry().end() ? 127 : found->second (juce::String::fromUTF8 (argv[3]));
}

struct Outcome
{
    bool started = false;
    bool finishedInTime = false;
    bool exited = false; // false when a signal ended it
    int exitCode = -1;
    juce::String output;

    bool succeeded() const { return started && finishedInTime && exited && exitCode == 0; }

    juce::String describe() const
    {
        if (! started)
            return "did not start";
        if (! finishedInTime)
            return "still running at the time limit: " + output;
        if (! exited)
            return "ended by a signal: " + output;
        return "exit code " + juce::String (exitCode) + ": " + output;
    }
};

/** Starts this program as a child that runs body `name` with `argument`; waits at
    most `timeoutMs`, then kills it. Standard output and error are collected. */
inline Outcome run (const juce::String& name, const juce::String& argument, int timeoutMs)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const juce::TemporaryFile log;
    Outcome outcome;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, log.getFile().getFullPathName().toRawUTF8(),
                                      O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);

    const std::string arguments[] = { self.toStdString(), childFlag, name.toStdString(), argument.toStdString() };
    char* argv[] = { const_cast<char*> (arguments[0].c_str()), const_cast<char*> (arguments[1].c_str()),
                     const_cast<char*> (arguments[2].c_str()), const_cast<char*> (arguments[3].c_str()), nullptr };

    pid_t pid = 0;
    outcome.started = posix_spawn (&pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy (&actions);
    if (! outcome.started)
        return outcome;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    int status = 0;
    for (;;)
    {
        const auto done = ::waitpid (pid, &status, WNOHANG);
        if (done == pid)
        {
            outcome.finishedInTime = true;
            break;
        }
        if (juce::Time::getMillisecondCounter() > deadline)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, &status, 0);
            break;
        }
        juce::Thread::sleep (2);
    }

    outcome.exited = outcome.finishedInTime && WIFEXITED (status);
    if (outcome.exited)
        outcome.exitCode = WEXITSTATUS (status);
    outcome.output = log.getFile().loadFileAsString();
    return outcome;
}
} // namespace ChildProcessCases
