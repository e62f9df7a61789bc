#include "processor/MessageThreadPoller.h"

namespace Qelvar::rt
{
MessageThreadPoller::MessageThreadPoller (std::function<void()> callbackToRun, std::function<void()> everyTick)
    : callback (std::move (callbackToRun)),
      onEveryTick (std::move (everyTick))
{
}

MessageThreadPoller::~MessageThreadPoller()
{
    stopTimer();
    pending.store (false);
    callback = nullptr;
    onEveryTick = nullptr;
}

void MessageThreadPoller::timerCallback()
{
    if (onEveryTick)
        onEveryTick();

    // Clearing before running means a raise during the callback is never lost:
    // it causes exactly one more run at the next tick.
    if (pending.exchange (false) && callback)
        callback();
}
} // namespace Qelvar::rt
