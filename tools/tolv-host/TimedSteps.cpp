/*
 * Keeps a queue whose front step runs after its delay and leaves only on `next`, so a polling step
 * repeats in place, with its delay, before later ones.
 */
#include "tolv-host/TimedSteps.h"

#include "rig/MessagePump.h"

void TimedSteps::add (int delayMs, std::function<Outcome()> step)
{
    steps.push_back ({ delayMs, std::move (step) });
}

bool TimedSteps::run (juce::String& error)
{
    bool failed = false;

    while (! steps.empty() && ! failed)
    {
        pumpMessages (steps.front().delayMs);

        switch (steps.front().run())
        {
            case Outcome::next:   steps.pop_front(); break;
            case Outcome::again:  break;
            case Outcome::failed: failed = true; break;
        }
    }

    steps.clear();
    // Overwrites `error` on success too, with an empty text unless a step called fail().
    error = failure;
    return ! failed;
}

TimedSteps::Outcome TimedSteps::fail (const juce::String& message)
{
    failure = message;
    return Outcome::failed;
}
