#pragma once

#include "ui/AnimationTimer.h"
#include "ui/support/TestClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Moves the test clock forward by `ms` in 1 ms steps and fires the timer of every
    animated widget (an `AnimationTimer`) in `root`'s tree, `root` included, each time its
    own interval has passed: counted from this call for a timer already running, and
    from its last tick after that (a timer restarted inside its callback keeps its new
    interval). Widgets created, started or stopped meanwhile are followed; a widget
    first seen running in a later step counts from the step before. */
void runAnimations (juce::Component& root, TestClock& clock, int ms);

/** Moves the clock by `ms`, then runs one timer callback of `widget` when it animates. */
void tickAnimation (AnimationTimer& widget, TestClock& clock, int ms = 16);
