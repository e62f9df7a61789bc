// The window test harness itself: the test clock, the animation stepper and the event
// sender, which every window test relies on.

#include "ui/AnimationTimer.h"
#include "ui/UiClock.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "rig/MessagePump.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Ticks every 16 ms and notes the clock at each tick; switches to 40 ms after its
    third tick and stops after its fifth. */
class Ticker : public juce::Component, public AnimationTimer
{
public:
    // Starts or restarts the countdown at 16 ms. A call while the timer runs drops the time
    // already waited, which the phase test below uses.
    void start() { startTimer (16); }

    std::vector<juce::uint32> ticks;

private:
    void timerCallback() override
    {
        // The clock is read inside the callback, so each entry is the test time at which the tick
        // was fired, not the time at which the stepper returned.
        ticks.push_back (UiClock::now());
        // The count is taken after the push, so the third tick is already noted when the interval
        // changes. Ticks come 16, 32 and 48 ms after the start, then 40 ms apart at 88 and 128.
        if (ticks.size() == 3)
            startTimer (40);
        if (ticks.size() == 5)
            stopTimer();
    }
};

class Harness : public WindowTest {};

TEST_F (Harness, TheClockStandsStillUntilMovedAndWrapsAsUnsigned)
{
    const auto t0 = UiClock::now();
    // Real time may pass while messages are handled; the test clock must not follow it.
    pumpMessages (5);
    EXPECT_EQ (UiClock::now(), t0);
    clock.advance (250);
    EXPECT_EQ (UiClock::elapsedSince (t0), 250u);

    // 0x100 below the wrap: adding 0x200 lands on 0x100, and the unsigned difference 0x100 -
    // 0xffffff00 is again 0x200. A signed or widened subtraction would give a huge or negative
    // time.
    clock.set (0xffffff00u);
    const auto beforeWrap = UiClock::now();
    clock.advance (0x200);
    EXPECT_EQ (UiClock::elapsedSince (beforeWrap), 0x200u);
}

TEST_F (Harness, RunAnimationsFiresEachTimerAtItsOwnInterval)
{
    juce::Component root;
    Ticker ticker;
    // Added without being made visible, so the run also has to reach the timer of a hidden child.
    root.addChildComponent (ticker);
    const auto t0 = clock.now();
    ticker.start();

    runAnimations (root, clock, 500);

    const std::vector<juce::uint32> expected { t0 + 16, t0 + 32, t0 + 48, t0 + 88, t0 + 128 };
    EXPECT_EQ (ticker.ticks, expected);
    EXPECT_FALSE (ticker.isAnimating());
    // The clock covers the whole 500 ms although the last tick came at 128 ms and no timer was
    // left running.
    EXPECT_EQ (clock.now(), t0 + 500);
}

TEST_F (Harness, TicksKeepTheirPhaseAcrossCallsAndARestartCountsFromItself)
{
    Ticker ticker;
    const auto t0 = clock.now();
    ticker.start();
    // Two runs of 10 ms: the first ends before the tick is due, the second passes it at t0 + 16
    // and ends at t0 + 20. The wait must carry over between calls, or no tick would come in
    // either.
    runAnimations (ticker, clock, 10);
    EXPECT_TRUE (ticker.ticks.empty());
    runAnimations (ticker, clock, 10);
    EXPECT_EQ (ticker.ticks, std::vector<juce::uint32> { t0 + 16 });

    ticker.start();   // at t0 + 20: the next tick comes 16 ms later, not at t0 + 32
    runAnimations (ticker, clock, 16);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ (ticker.ticks, (std::vector<juce::uint32> { t0 + 16, t0 + 36 }));
}

TEST_F (Harness, TickAnimationStepsOneWidgetByHand)
{
    Ticker ticker;
    tickAnimation (ticker, clock);
    EXPECT_TRUE (ticker.ticks.empty()) << "a stopped timer is not fired";

    ticker.start();
    tickAnimation (ticker, clock, 16);
    // An assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ (ticker.ticks.size(), 1u);
    EXPECT_EQ (ticker.ticks[0], clock.now());
}

/** Notes what JUCE delivers to it. */
class EventLog : public juce::Component
{
public:
    // Lets the component take the keyboard focus, which the key press at the end of the test
    // depends on.
    EventLog() { setWantsKeyboardFocus (true); }

    void mouseEnter (const juce::MouseEvent&) override { log.add ("enter"); }
    void mouseExit (const juce::MouseEvent&) override { log.add ("exit"); }
    void mouseDown (const juce::MouseEvent& e) override
    {
        // The position is relative to this component, whichever component the sender was given.
        log.add (juce::String (e.mods.isRightButtonDown() ? "right" : "left") + " down"
                 + (e.mods.isShiftDown() ? " shift" : "") + " at " + e.getPosition().toString());
    }
    void mouseDrag (const juce::MouseEvent& e) override { log.add ("drag to " + e.getPosition().toString()); }
    void mouseUp (const juce::MouseEvent&) override { log.add ("up"); }
    void mouseDoubleClick (const juce::MouseEvent&) override { log.add ("double"); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& w) override
    {
        log.add (w.deltaY > 0 ? "wheel up" : "wheel down");
    }
    void modifierKeysChanged (const juce::ModifierKeys& mods) override
    {
        // Notes the state after the change, so letting go of shift in the middle of a drag gives
        // "shift released".
        log.add (mods.isShiftDown() ? "shift held" : "shift released");
    }
    bool keyPressed (const juce::KeyPress& key) override
    {
        log.add ("key " + key.getTextDescription());
        // Claims the key, which is what makes pressKey return true in the test.
        return true;
    }

    juce::StringArray log;
};

TEST_F (Harness, InputEventsTravelJucesEventPath)
{
    juce::Component window;
    EventLog target;
    window.setSize (200, 120);
    // The offset in the window matters for the drag: window point 0, 0 is -50, -20 seen from the
    // target.
    target.setBounds (50, 20, 100, 80);
    window.addAndMakeVisible (target);
    DesktopWindow shown (window);
    InputEvents events (shown);

    events.press (target, { 10.0f, 12.0f }, InputEvents::left | juce::ModifierKeys::shiftModifier);
    // Drops shift while the left button stays down, so the modifier change arrives between the
    // press and the drag.
    events.holdKeys (0);
    events.dragTo (window, { 0.0f, 0.0f });   // outside the target: the drag still goes to it
    events.release();
    // No point is given, and the click is expected at 50, 40, the middle of the 100 by 80 target.
    events.click (target, InputEvents::right);
    events.doubleClick (target, { 5.0f, 5.0f });
    events.wheel (target, { 5.0f, 5.0f }, 0.25f);
    events.leaveWindow();

    ASSERT_TRUE (shown.focus (target));
    EXPECT_TRUE (events.pressKey (juce::KeyPress (juce::KeyPress::returnKey)));

    const juce::StringArray expected { "enter", "left down shift at 10, 12", "shift released", "drag to -50, -20",
                                       "up", "right down at 50, 40", "up", "left down at 5, 5", "up",
                                       "left down at 5, 5", "up", "double", "wheel up", "exit", "key return" };
    // Leaving the target during the drag gives an exit and an enter that tests need not
    // spell out; everything else arrives in order (JUCE reports a double click after
    // the second release).
    juce::StringArray seen;
    // Skips whatever was noted before the first enter, then keeps everything that follows.
    for (const auto& entry : target.log)
        if (! seen.isEmpty() || entry == "enter")
            seen.add (entry);
    // Enters and exits are taken out of both lists, so the comparison covers the order of all
    // other events. The two checks at the end cover the moves.
    seen.removeString ("exit", true);
    seen.removeString ("enter", true);
    auto expectedMoves = expected;
    expectedMoves.removeString ("exit", true);
    expectedMoves.removeString ("enter", true);
    EXPECT_EQ (seen.joinIntoString (" | "), expectedMoves.joinIntoString (" | "));
    EXPECT_EQ (target.log[0], "enter");
    EXPECT_TRUE (target.log.contains ("exit"));
}
} // namespace
