#pragma once

#include "ui/AnimationTimer.h"
#include "ui/support/TestClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Moves the test clock forward by `ms` in 1 ms steps and, at each step, fires the timer
    of every animated widget (an `AnimationTimer`) in `root`'s tree, `root` included,
    whose next tick is due: an interval after its last start or tick, as JUCE's timers
    fire. Widgets created, started, restarted or stopped meanwhile are followed, and the
    ticks keep their phase from one call to the next. */
void runAnimations (juce::Component& root, TestClock& clock, int ms);

/** Moves the clock by `ms`, then runs one timer callback of `widget` when it animates. */
void tickAnimation (AnimationTimer& widget, TestClock& clock, int ms = 16);
