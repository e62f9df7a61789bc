#pragma once

#include <juce_graphics/juce_graphics.h>

/** The embedded image of a resource name ("TOLV_BG_png"), decoded the first time it is
    asked for and kept for the life of the process (released when JUCE shuts down); a
    null image when there is no such resource or it does not decode. JUCE's image cache
    is not used: it purges on a timer that is still running when a plug-in's copy of JUCE
    shuts down on the host's thread. Message thread only. */
juce::Image embeddedImage (const juce::String& resourceName);
