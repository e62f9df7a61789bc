#include "tolv-host/TimedSteps.h"

void TimedSteps::add (int delayMs, std::function<Outcome()> step)
{
    steps.push_back ({ delayMs, std::move (step) });
}

bool TimedSteps::run (juce::String& error)
{
    // The loop starts only once the first step is posted, so that stopping it from a
    // step is always heard.
    juce::MessageManager::callAsync ([this] { startFront(); });
    juce::MessageManager::getInstance()->runDispatchLoop();

    error = failure;
    return ! failed;
}

TimedSteps::Outcome TimedSteps::fail (const juce::String& message)
{
    failure = message;
    return Outcome::failed;
}

void TimedSteps::startFront()
{
    if (steps.empty())
        finish();
    else
        startTimer (juce::jmax (1, steps.front().delayMs));
}

void TimedSteps::timerCallback()
{
    stopTimer();

    switch (steps.front().run())
    {
        case Outcome::next:
            steps.pop_front();
            startFront();
            break;
        case Outcome::again:
            startFront();
            break;
        case Outcome::failed:
            failed = true;
            finish();
            break;
    }
}

void TimedSteps::finish()
{
    stopTimer();
    steps.clear();
    juce::MessageManager::getInstance()->stopDispatchLoop();
}
