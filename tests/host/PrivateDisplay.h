#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

/** An X server (Xvfb, 1280 x 1024, true colour) of the test's own while it lives, so
    that the windows, the pointer and the keyboard focus of tests running side by side
    never meet. The server picks a free display number itself (-displayfd), so several
    can start at once. */
class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();

    /** ":N", or empty when the server did not start. */
    const juce::String& name() const noexcept { return displayName; }

    PrivateDisplay (const PrivateDisplay&) = delete;
    PrivateDisplay& operator= (const PrivateDisplay&) = delete;

private:
    pid_t serverPid = -1;
    juce::String displayName;
};
