/*
 * Runs JUCE's dispatch loop for a limited time, blocking the caller meanwhile.
 */
#include "ui/support/MessagePump.h"

#include <juce_events/juce_events.h>

void pumpMessages (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
