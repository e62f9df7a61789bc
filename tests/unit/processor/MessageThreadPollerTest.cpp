/*
 * Runs a MessageThreadPoller against a real message loop: raise() sets a flag, the timer's tick on
 * the message thread looks at it, and the callback runs if it was set. Nothing runs until
 * startTimer() has been called and pumpMessages() lets ticks through, so the tests raise, start,
 * pump and then count.
 */
#include "processor/MessageThreadPoller.h"
#include "rig/MessagePump.h"

#include <gtest/gtest.h>

TEST (MessageThreadPoller, RunsOnceHoweverOftenRaisedBetweenTicks)
{
    int runs = 0;
    Qelvar::rt::MessageThreadPoller poller ([&runs] { ++runs; });
    for (int i = 0; i < 1000; ++i)
        poller.raise();

    poller.startTimer (16);
    pumpMessages (120);
    EXPECT_EQ (runs, 1);
}

TEST (MessageThreadPoller, ARaiseDuringTheCallbackRunsItOnceMore)
{
    int runs = 0;
    // Declared empty first because the callback captures this variable and calls through it; by
    // the first tick it holds the poller. The raise made in run 1 must survive until a later tick,
    // giving 2 runs; a flag cleared after the callback would lose it and leave 1.
    std::unique_ptr<Qelvar::rt::MessageThreadPoller> poller;
    poller = std::make_unique<Qelvar::rt::MessageThreadPoller> ([&] {
        if (++runs == 1)
            poller->raise();
    });

    poller->raise();
    poller->startTimer (16);
    pumpMessages (150);
    EXPECT_EQ (runs, 2);
}

TEST (MessageThreadPoller, NeverRunsUntilStarted)
{
    int runs = 0;
    Qelvar::rt::MessageThreadPoller poller ([&runs] { ++runs; });
    poller.raise();
    pumpMessages (60);
    EXPECT_EQ (runs, 0);
}

TEST (MessageThreadPoller, AStartedPollerDestroyedWithItsFlagRaisedRunsNothing)
{
    int runs = 0;
    {
        Qelvar::rt::MessageThreadPoller poller ([&runs] { ++runs; });
        poller.startTimer (1);
        pumpMessages (40); // ticking, nothing raised
        ASSERT_TRUE (poller.isTimerRunning());
        poller.raise();
    }
    pumpMessages (60);
    EXPECT_EQ (runs, 0);
}

TEST (MessageThreadPoller, RaisesFromOtherThreadsReachTheMessageThread)
{
    std::atomic<int> runs { 0 };
    const auto messageThread = juce::MessageManager::getInstance()->getCurrentMessageThread();
    std::atomic<bool> ranOnMessageThread { true };

    Qelvar::rt::MessageThreadPoller poller ([&] {
        ranOnMessageThread = ranOnMessageThread && juce::Thread::getCurrentThreadId() == messageThread;
        ++runs;
    });
    poller.startTimer (16);

    std::thread producer ([&poller] {
        for (int i = 0; i < 10000; ++i)
            poller.raise();
    });
    producer.join();

    pumpMessages (100);
    // The 10000 raises may merge into a single run, so only a lower bound holds whatever the
    // thread timing.
    EXPECT_GE (runs.load(), 1);
    EXPECT_TRUE (ranOnMessageThread.load());
}

TEST (MessageThreadPoller, AnEveryTickLookRunsOnEachTickRaisedOrNot)
{
    int runs = 0, looks = 0;
    Qelvar::rt::MessageThreadPoller poller ([&runs] { ++runs; }, [&looks] { ++looks; });
    poller.startTimer (16);
    pumpMessages (120);
    EXPECT_EQ (runs, 0);
    EXPECT_GE (looks, 3);

    looks = 0;
    poller.stopTimer();
    pumpMessages (60);
    EXPECT_EQ (looks, 0) << "a stopped poller looks at nothing";
}
