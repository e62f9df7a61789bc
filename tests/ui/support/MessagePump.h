#pragma once

/** Runs the message loop for `ms` milliseconds: timers, async updates and posted
    messages of that time are delivered. The one place where tests run the loop, so the
    way it is run can change in one spot. */
void pumpMessages (int ms);
