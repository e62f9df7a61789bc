/*
 * The constructor starts Xvfb as a child process that holds the write end of a pipe, then blocks
 * until a display number arrives there or the wait fails. The destructor ends the process, even
 * when no number was ever read.
 */
#include "host/PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace
{
constexpr int startTimeoutMs = 20000;

/** Reads the display number that the server writes (with a newline) once it is ready. */
juce::String readDisplayNumber (int fd)
{
    std::string text;
    for (;;)
    {
        // The limit applies to each byte, not to the whole number. If the server dies, poll
        // reports the hang-up and read returns 0 bytes, so the wait ends early.
        pollfd ready { fd, POLLIN, 0 };
        if (poll (&ready, 1, startTimeoutMs) <= 0)
            return {};

        char c = 0;
        if (read (fd, &c, 1) != 1)
            return {};
        if (c == '\n')
            return juce::String (text);
        text += c;
    }
}
} // namespace

PrivateDisplay::PrivateDisplay()
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return;

    const auto writeFd = std::to_string (pipeEnds[1]);
    const char* const arguments[] = { "Xvfb", "-displayfd", writeFd.c_str(), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp", nullptr };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addclose (&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto spawned = posix_spawnp (&serverPid, "Xvfb", &actions, nullptr, const_cast<char* const*> (arguments),
                                       environ);
    posix_spawn_file_actions_destroy (&actions);
    close (pipeEnds[1]); // the server's copy stays open: end of file here means it died

    // After a failed spawn the pid is unspecified; -1 keeps the destructor from signalling an
    // unrelated process.
    if (spawned != 0)
        serverPid = -1;
    else if (const auto number = readDisplayNumber (pipeEnds[0]); number.containsOnly ("0123456789") && number.isNotEmpty())
        displayName = ":" + number;

    close (pipeEnds[0]);
}

PrivateDisplay::~PrivateDisplay()
{
    if (serverPid <= 0)
        return;

    kill (serverPid, SIGTERM);
    int status = 0;
    // Reaps the child, so no zombie stays behind.
    waitpid (serverPid, &status, 0);
}
