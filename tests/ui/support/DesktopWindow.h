#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Puts a component on the (virtual) desktop in a window of its own while it lives, so
    that it is showing, can take keyboard focus and receives events through its peer.
    The window sits at `topLeft`; the X pointer is moved to the screen's far corner so
    that it never lies over a test window. Needs an X server (ctest gives each test one of its own). */
class DesktopWindow
{
public:
    explicit DesktopWindow (juce::Component& content, juce::Point<int> topLeft = { 0, 0 });
    ~DesktopWindow();

    juce::Component& getContent() const noexcept { return content; }
    juce::ComponentPeer& getPeer() const;

    /** Gives `target` (inside this window) keyboard focus, waiting for the window to
        become focused; false when it did not get it. */
    bool focus (juce::Component& target);

    DesktopWindow (const DesktopWindow&) = delete;
    DesktopWindow& operator= (const DesktopWindow&) = delete;

private:
    juce::Component& content;
};
