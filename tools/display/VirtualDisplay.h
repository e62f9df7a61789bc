#pragma once

/** Readies a bare X server (Xvfb, no window manager) for JUCE's windows: JUCE sets its
    window protocols with atoms it only looks up, which exist only once some client
    (normally the window manager) has created them; without them X rejects the window.
    Creates them on a connection that stays open for the life of the process (the server
    forgets its atoms when its last client goes). Also makes X errors non-fatal, as
    they are in a JUCE application. False, doing nothing, without a display. */
bool prepareVirtualDisplay();
