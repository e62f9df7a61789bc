#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

/** A list of steps run one after another on the message thread, each after a delay,
    inside JUCE's message loop: the window, the plug-in's own messages and its X events
    all keep going between steps, and nothing waits in a modal loop. */
class TimedSteps : private juce::Timer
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

    void timerCallback() override;
    void startFront();
    void finish();

    std::deque<Step> steps;
    juce::String failure;
    bool failed = false;
};
