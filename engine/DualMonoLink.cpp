/*
 * Keeps the link mode in force apart from the one waiting for the crossfade: retarget starts a
 * switch, advance reports when it is due, and completeRelink puts it in force.
 */
#include "engine/DualMonoLink.h"

namespace
{
constexpr double crossfadeSeconds = 0.01;

float crossfadeTarget (bool dualMono) noexcept { return dualMono ? 1.0f : 0.0f; }
} // namespace

void DualMonoLink::prepare (double sampleRate, bool dualMono) noexcept
{
    crossfade.reset (sampleRate, crossfadeSeconds);
    snap (dualMono);
}

void DualMonoLink::snap (bool dualMono) noexcept
{
    crossfade.setCurrentAndTargetValue (crossfadeTarget (dualMono));
    linkMode = dualMono;
    relinkPending = false;
    pendingMode = dualMono;
}

void DualMonoLink::retarget (bool dualMono) noexcept
{
    crossfade.setTargetValue (crossfadeTarget (dualMono));

    // Back to the mode in force before the crossfade ended: nothing to relink.
    relinkPending = dualMono != linkMode;
    pendingMode = dualMono;
}

void DualMonoLink::completeRelink() noexcept
{
    // Until this clears the flag, advance goes on reporting the relink as due while the crossfade
    // rests at its end.
    linkMode = pendingMode;
    relinkPending = false;
}
