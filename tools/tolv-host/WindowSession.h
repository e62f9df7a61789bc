#pragma once

#include "tolv-host/HostOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <ostream>

/** The window part of a tolv-host run, on the message thread of the calling (main)
    thread: opens and closes the plug-in's window as often as asked, then holds it open
    for the X input events, the wait and the screenshot, reporting each step to `out`
    (for each event, the parameters whose values the host saw change). The caller runs
    audio through the prepared plug-in meanwhile. Returns false with `error` set when
    a step failed. Runs JUCE's message loop until it is done; needs an X display. */
bool runWindowSession (juce::AudioPluginInstance& plugin, const HostOptions& options, std::ostream& out,
                       juce::String& error);
