#pragma once

#include "ui/ScopedGlobalLookAndFeel.h"
#include "ui/support/TestClock.h"

#include <gtest/gtest.h>

/** The base fixture of widget and window tests: the toolkit's look-and-feel installed as
    the window installs it (embedded fonts everywhere) and the clock in the test's hands. */
class WindowTest : public ::testing::Test
{
protected:
    ScopedGlobalLookAndFeel lookAndFeel;
    TestClock clock;
};
