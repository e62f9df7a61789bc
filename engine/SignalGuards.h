#pragma once

#include <emmintrin.h>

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

/** Replaces faulty samples of `channel` with 0 in place and, unless `copy` is null,
    copies the result to `copy` (the two never overlap), four samples at a time. */
inline void sanitiseAndCopy (float* channel, float* copy, int numSamples) noexcept
{
    const auto copies = copy != nullptr;
    auto i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        // |x| <= largest is false for NaN, as in sanitisedInputSample: those lanes become +0.
        const auto x = _mm_loadu_ps (channel + i);
        const auto kept = _mm_cmple_ps (_mm_andnot_ps (_mm_set1_ps (-0.0f), x), _mm_set1_ps (largestInputSample));
        const auto sanitised = _mm_and_ps (kept, x);
        _mm_storeu_ps (channel + i, sanitised);
        if (copies)
            _mm_storeu_ps (copy + i, sanitised);
    }
    for (; i < numSamples; ++i)
    {
        const auto x = sanitisedInputSample (channel[i]);
        channel[i] = x;
        if (copies)
            copy[i] = x;
    }
}
} // namespace Qelvar::dsp
