#pragma once

#include <cmath>

namespace Qelvar::dsp
{
/** Input samples beyond this magnitude (+120 dBFS), and NaN or infinite ones,
    are treated as faults and replaced with silence. */
inline constexpr float largestInputSample = 1.0e6f;

inline float sanitisedInputSample (float x) noexcept
{
    return std::abs (x) <= largestInputSample ? x : 0.0f;
}

/** Replaces faulty samples of `channel` with 0 in place and copies the result to `copy`. */
inline void sanitiseAndCopy (float* channel, float* copy, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = sanitisedInputSample (channel[i]);
        channel[i] = x;
        copy[i] = x;
    }
}
} // namespace Qelvar::dsp
