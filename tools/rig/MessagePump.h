#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own dispatch step on Linux (juce_linux_Messaging.cpp), which its
// plug-in message thread also calls; it needs no modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

/** Runs the message loop of the calling thread (the message thread) for about
    `milliseconds`: timers, asynchronous updates and posted messages are
    delivered meanwhile. For test programs, which have no event loop of their
    own; the plug-in is built without modal loops, so runDispatchLoopUntil is absent. */
inline void pumpMessages (int milliseconds)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, milliseconds);
    do
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    } while ((juce::int32) (end - juce::Time::getMillisecondCounter()) > 0);
}

/** Runs the message loop until `isDone` returns true or about `timeoutMs` have passed;
    returns what `isDone` last said. For waits on work that the loop does in its own time
    (JUCE's asynchronous updates and animators), which a loaded machine can delay. */
template <typename Predicate>
bool pumpMessagesUntil (Predicate&& isDone, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    while (! isDone())
    {
        if ((juce::int32) (end - juce::Time::getMillisecondCounter()) <= 0)
            return isDone();
        pumpMessages (5);
    }
    return true;
}
