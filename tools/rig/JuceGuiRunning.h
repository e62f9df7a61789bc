#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Starts JUCE's message manager once and leaves it running until the process ends,
    for programs without a test main of their own (the benchmarks): shutting it down
    from a static destructor would run after the statics it relies on are gone. */
inline void ensureJuceGuiIsRunning()
{
    static const bool started = [] {
        juce::initialiseJuce_GUI();
        return true;
    }();
    juce::ignoreUnused (started);
}
