#pragma once

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Qelvar::dsp
{
/** exp (x) as the [4/4] Padé form: accurate near 0, which is where the engine's
    one-pole coefficients live (x = -1 / samples of the time constant). */
inline float padeExp (float x) noexcept
{
    const auto numerator = (((x + 20.0f) * x + 180.0f) * x + 840.0f) * x + 1680.0f;
    const auto denominator = (((x - 20.0f) * x + 180.0f) * x - 840.0f) * x + 1680.0f;
    return numerator / denominator;
}

/** std::fmax (x, floor) for a floor that is a number (the floor where x is NaN),
    without the library call: the release step waits on it sample by sample. */
template <typename Number>
inline Number atLeast (Number x, Number floor) noexcept
{
    return x > floor ? x : floor;
}

/** juce::jlimit (lowest, highest, x), NaN passed through as it does, as a max and
    a min instruction: the compiler turns the comparisons into branches, and a
    branch on a value at the end of a long chain costs the chain whenever it is
    mispredicted. (maxss a, b gives a > b ? a : b, minss a, b gives a < b ? a : b.) */
inline float heldBetween (float lowest, float highest, float x) noexcept
{
    const auto raised = _mm_max_ss (_mm_set1_ps (lowest), _mm_set1_ps (x));
    return _mm_cvtss_f32 (_mm_min_ss (_mm_set1_ps (highest), raised));
}

/** One-pole coefficient for a time constant in ms (at least 50 microseconds). */
inline float timeConstantToCoefficient (double sampleRate, float ms) noexcept
{
    const auto seconds = atLeast (ms * 0.001f, 5.0e-5f);
    return padeExp (-1.0f / (seconds * (float) sampleRate));
}

/** One-pole coefficient that decays by 60 dB over `samples` (one at least). */
inline float decaySamplesToCoefficient (double samples) noexcept
{
    return padeExp ((float) (-6.907755 / samples));
}

/** The samples `ms` lasts at `sampleRate`, as decayTimeToCoefficient counts them. */
inline double samplesOfMs (double sampleRate, float ms) noexcept
{
    return (double) ms * sampleRate * 0.001;
}

/** One-pole coefficient that decays by 60 dB in `ms` (held at one sample at least). */
inline float decayTimeToCoefficient (double sampleRate, float ms) noexcept
{
    return decaySamplesToCoefficient (atLeast (samplesOfMs (sampleRate, ms), 1.0));
}

namespace detail
{
/** frexp for positive normal floats by bit manipulation; the library call for the rest. */
inline float splitMantissa (float x, int& exponent) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    const auto biasedExponent = (int) ((bits >> 23) & 0xffu);

    if (biasedExponent == 0 || biasedExponent == 0xff)
        return std::frexp (x, &exponent);

    exponent = biasedExponent - 126;
    bits = (bits & 0x807fffffu) | 0x3f000000u;
    float mantissa;
    std::memcpy (&mantissa, &bits, sizeof (mantissa));
    return mantissa;
}
} // namespace detail

/** log2 (x) from a rational approximation of ln (1 + m) on the mantissa. */
inline float fastLog2 (float x) noexcept
{
    int exponent = 0;
    const auto m = detail::splitMantissa (x, exponent) - 1.0f;
    const auto numerator = m * ((((137.0f * m + 2310.0f) * m + 9870.0f) * m + 15120.0f) * m + 7560.0f);
    const auto denominator = ((((30.0f * m + 900.0f) * m + 6300.0f) * m + 16800.0f) * m + 18900.0f) * m + 7560.0f;
    return numerator / denominator * 1.442695f + (float) exponent;
}

inline float fastGainToDecibels (float gain) noexcept
{
    // std::fmax (gain, 1e-20) for every gain, NaN included, without the library call.
    return fastLog2 (gain > 1.0e-20f ? gain : 1.0e-20f) * 6.0206f;
}
} // namespace Qelvar::dsp
