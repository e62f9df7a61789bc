#pragma once

#include <cmath>

namespace Qelvar::dsp
{
/** Decibels to a linear gain, as the level controls use it: silence at -100 dB
    and below, and never less than 1e-6 so that multiplicative ramps can run. */
inline float decibelsToControlGain (float decibels) noexcept
{
    const auto gain = decibels > -100.0f ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
    return std::fmax (gain, 1.0e-6f);
}

/** Decibels to a linear gain without a floor. */
inline float decibelsToGain (float decibels) noexcept
{
    return std::pow (10.0f, decibels / 20.0f);
}

/** Peak level in dB for the meters: 20 log10, at least -100 (and -100 for silence). */
inline float peakToMeterDecibels (float peak) noexcept
{
    if (! (peak > 0.0f))
        return -100.0f;
    return std::fmax (20.0f * std::log10 (peak), -100.0f);
}
} // namespace Qelvar::dsp
