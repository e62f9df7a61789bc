#include "processor/MessageThreadPoller.h"

namespace Qelvar::rt
{
MessageThreadPoller::MessageThreadPoller (std::function<void()> callbackToRun)
    : callback (std::move (callbackToRun))
{
}

MessageThreadPoller::~MessageThreadPoller()
{
    stopTimer();
    pending.store (false);
    callback = nullptr;
}

void MessageThreadPoller::timerCallback()
{
    // Clearing before running means a raise during the callback is never lost:
    // it causes exactly one more run at the next tick.
    if (pending.exchange (false) && callback)
        callback();
}
} // namespace Qelvar::rt
