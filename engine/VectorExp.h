#pragma once

#include <emmintrin.h>

#include <cmath>

namespace Qelvar::dsp
{
/** exp (and 10^x) of four floats at once with SSE2, for the passes that convert
    whole stretches of gains. It is worked out in double precision (within some 1e-11
    of the result, far inside a float unit) and rounded once to float. Where the
    C library's expf or powf (which round within about half a unit, not always to the
    nearest float) could round the other way, that is where the double result
    lies close to the midpoint between two floats, the lane takes the library's
    own result. So each lane is the library's result, as checked over every float
    the engine passes in. (The library's logf strays up to 0.82 of a unit from
    the exact result: too far for this scheme, so its callers keep it.) */
namespace vectorExp
{
namespace detail
{
inline __m128d lowHalf (__m128 x) noexcept { return _mm_cvtps_pd (x); }
inline __m128d highHalf (__m128 x) noexcept { return _mm_cvtps_pd (_mm_movehl_ps (x, x)); }
inline __m128 joined (__m128d low, __m128d high) noexcept
{
    return _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
}

inline __m128d times (__m128d a, double b) noexcept { return _mm_mul_pd (a, _mm_set1_pd (b)); }
inline __m128d plus (__m128d a, double b) noexcept { return _mm_add_pd (a, _mm_set1_pd (b)); }

/** The relative distance from a rounding midpoint within which the library's
    rounding is not taken for granted (about 1/250 of a float unit; the checks over
    every float still hold at half of it). Few lanes come so close, so few take the
    library's slower call. */
inline constexpr double closeToMidpoint = 3.0e-10;

/** Four double results rounded to float, and a mask of the lanes lying close to a
    midpoint between two floats (those two roundings of nearby values differ). */
struct Rounded
{
    __m128 value;
    int closeLanes;
};

inline Rounded rounded (__m128d low, __m128d high) noexcept
{
    const auto below = joined (times (low, 1.0 - closeToMidpoint), times (high, 1.0 - closeToMidpoint));
    const auto above = joined (times (low, 1.0 + closeToMidpoint), times (high, 1.0 + closeToMidpoint));
    return { joined (low, high), _mm_movemask_ps (_mm_cmpneq_ps (below, above)) };
}

/** The library's function in the lanes of `closeLanes`. */
template <typename Function>
inline __m128 withLibraryLanes (__m128 x, Rounded result, Function&& function) noexcept
{
    if (result.closeLanes == 0)
        return result.value;
    alignas (16) float in[4], out[4];
    _mm_store_ps (in, x);
    _mm_store_ps (out, result.value);
    for (int lane = 0; lane < 4; ++lane)
        if ((result.closeLanes >> lane) & 1)
            out[lane] = function (in[lane]);
    return _mm_load_ps (out);
}

/** e^r for |r| <= ln 2 / 2 and a little more (Taylor series to r^9, within 1e-11).
    The terms are gathered in pairs and then by powers r^2, r^4 and r^8 (Estrin's
    scheme): a few steps deep instead of nine, so the passes that convert whole
    stretches are not held up by the chain. */
inline __m128d expOfReduced (__m128d r) noexcept
{
    const auto pair = [r] (double constant, double linear) { return plus (times (r, linear), constant); };
    const auto r2 = _mm_mul_pd (r, r);
    const auto r4 = _mm_mul_pd (r2, r2);
    const auto r8 = _mm_mul_pd (r4, r4);
    const auto upToR3 = _mm_add_pd (pair (1.0, 1.0), _mm_mul_pd (pair (0.5, 1.0 / 6.0), r2));
    const auto r4ToR7 = _mm_add_pd (pair (1.0 / 24.0, 1.0 / 120.0), _mm_mul_pd (pair (1.0 / 720.0, 1.0 / 5040.0), r2));
    const auto upToR7 = _mm_add_pd (upToR3, _mm_mul_pd (r4ToR7, r4));
    return _mm_add_pd (upToR7, _mm_mul_pd (pair (1.0 / 40320.0, 1.0 / 362880.0), r8));
}
} // namespace detail

namespace detail
{
inline constexpr double ln2 = 0.69314718055994530942;

/** e^t for four arguments held in two double halves (results normal floats),
    rounded to float, the lanes near a rounding midpoint marked. */
inline Rounded expOfDoubles (__m128d low, __m128d high) noexcept
{
    const auto kLow = _mm_cvtpd_epi32 (times (low, 1.0 / ln2));
    const auto kHigh = _mm_cvtpd_epi32 (times (high, 1.0 / ln2));
    const auto reduced = [] (__m128d t, __m128i k) { return expOfReduced (_mm_sub_pd (t, times (_mm_cvtepi32_pd (k), ln2))); };
    auto result = rounded (reduced (low, kLow), reduced (high, kHigh));
    // Scaling a normal float by 2^k is exact: the one rounding stays the one above.
    const auto k = _mm_unpacklo_epi64 (kLow, kHigh);
    result.value = _mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (result.value), _mm_slli_epi32 (k, 23)));
    return result;
}
} // namespace detail

/** expf (x) for x from -80 to 80 (the results stay normal floats). */
inline __m128 exp (__m128 x) noexcept
{
    using namespace detail;
    return withLibraryLanes (x, expOfDoubles (lowHalf (x), highHalf (x)), [] (float v) { return std::exp (v); });
}

/** expf of `count` floats (a multiple of 4, both arrays 16-byte aligned; `out` may be
    `in`), each from -80 to 80: `exp` on every four. Where the wide build runs
    (widePath::chosen), the same double-precision steps take one AVX register for
    four lanes instead of two halves. */
void expOf (const float* in, float* out, int count) noexcept;

/** powf (10, decibels / 20): decibels to a linear gain, for -700 ... 700 dB. */
inline __m128 decibelsToGain (__m128 decibels) noexcept
{
    using namespace detail;
    constexpr double ln10 = 2.30258509299404568402;
    const auto y = _mm_div_ps (decibels, _mm_set1_ps (20.0f));
    return withLibraryLanes (y, expOfDoubles (times (lowHalf (y), ln10), times (highHalf (y), ln10)),
                             [] (float v) { return std::pow (10.0f, v); });
}
} // namespace vectorExp
} // namespace Qelvar::dsp
