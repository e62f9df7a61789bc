#pragma once

#include "side-by-side/ContenderRun.h"

#include <ostream>

/** Prints what each plug-in was set to (as it shows the values) and how much it changed the level. */
void printSettings (std::ostream& out, const std::vector<ContenderResult>& results,
                    const std::vector<BenchSignal>& signals);

/** Prints the timing table: nanoseconds per channel-sample per plug-in and signal, and TOLV's
    time divided by each plug-in's (the first result is TOLV). */
void printTimings (std::ostream& out, const std::vector<ContenderResult>& results,
                   const std::vector<BenchSignal>& signals, int repetitions);
