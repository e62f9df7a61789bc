#pragma once

#include <emmintrin.h>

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

/** fastGainToDecibels of four gains, lane by lane the same operations. */
inline __m128 fastGainToDecibels (__m128 gain) noexcept
{
    // _mm_max_ps gives its second operand where the first is NaN, as the scalar form.
    const auto x = _mm_max_ps (gain, _mm_set1_ps (1.0e-20f));
    const auto bits = _mm_castps_si128 (x);
    const auto biasedExponent = _mm_and_si128 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (0xff));
    const auto special = _mm_or_si128 (_mm_cmpeq_epi32 (biasedExponent, _mm_setzero_si128()),
                                       _mm_cmpeq_epi32 (biasedExponent, _mm_set1_epi32 (0xff)));
    if (_mm_movemask_epi8 (special) != 0)
    {
        // Infinities (no other gain gets here): frexp's exponent, lane by lane.
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, gain);
        for (auto& lane : lanes)
            lane = fastGainToDecibels (lane);
        return _mm_load_ps (lanes);
    }

    const auto exponent = _mm_cvtepi32_ps (_mm_sub_epi32 (biasedExponent, _mm_set1_epi32 (126)));
    const auto mantissa = _mm_castsi128_ps (_mm_or_si128 (_mm_and_si128 (bits, _mm_set1_epi32 ((int) 0x807fffffu)),
                                                          _mm_set1_epi32 (0x3f000000)));
    const auto m = _mm_sub_ps (mantissa, _mm_set1_ps (1.0f));
    const auto times = [] (__m128 a, float b) { return _mm_mul_ps (a, _mm_set1_ps (b)); };
    const auto plus = [] (__m128 a, float b) { return _mm_add_ps (a, _mm_set1_ps (b)); };
    const auto numerator = _mm_mul_ps (
        m, plus (_mm_mul_ps (plus (_mm_mul_ps (plus (_mm_mul_ps (plus (times (m, 137.0f), 2310.0f), m), 9870.0f), m), 15120.0f), m),
                 7560.0f));
    const auto denominator = plus (
        _mm_mul_ps (
            plus (_mm_mul_ps (plus (_mm_mul_ps (plus (_mm_mul_ps (plus (times (m, 30.0f), 900.0f), m), 6300.0f), m), 16800.0f), m),
                  18900.0f),
            m),
        7560.0f);
    const auto log2 = _mm_add_ps (times (_mm_div_ps (numerator, denominator), 1.442695f), exponent);
    return times (log2, 6.0206f);
}
} // namespace Qelvar::dsp
