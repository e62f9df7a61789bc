#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

/** A list of steps run one after another on the message thread, each after a delay
    during which the message loop runs: the window, the plug-in's own messages and its X
    events all keep going between steps, and nothing waits in a modal loop.

    Each step runs between two rounds of the loop, never inside a message callback.
    JUCE's VST3 host run loop calls, later in the same round, plug-in descriptor callbacks
    it collected before a step closed the window; each such late call leaves an empty
    entry in its table of descriptors, which it unregisters a second time when the plug-in
    goes (an assertion in a debug build). Between rounds nothing is collected. */
class TimedSteps
{
public:
    enum class Outcome
    {
        next,   // go on with the following step
        again,  // run this step once more after its delay (polling)
        failed  // stop; `error` says why
    };

    void add (int delayMs, std::function<Outcome()> step);

    /** Runs the message loop until every step is done or one failed. Once only. */
    bool run (juce::String& error);

    /** For a step that fails. */
    Outcome fail (const juce::String& message);

private:
    struct Step
    {
        int delayMs;
        std::function<Outcome()> run;
    };

    std::deque<Step> steps;
    juce::String failure;
};
