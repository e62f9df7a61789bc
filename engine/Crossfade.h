#pragma once

namespace Qelvar::dsp
{
/** from + (to - from) x amount, exact at both ends: amount 0 gives `from` and 1
    gives `to` bit for bit, whatever the magnitudes (the plain form loses the
    small end next to a large one, and lets a fault of the unused side through). */
inline float crossfade (float from, float to, float amount) noexcept
{
    if (amount == 0.0f)
        return from;
    if (amount == 1.0f)
        return to;
    return from + (to - from) * amount;
}
} // namespace Qelvar::dsp
