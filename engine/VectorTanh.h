#pragma once

// The algorithm and its constants follow fdlibm's expm1f and tanhf, which carry
// this notice:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely
//   granted, provided that this notice is preserved.

#include <emmintrin.h>

#include <cstdint>

namespace Qelvar::dsp
{
/** tanh of four floats at once with SSE2. It is the C library's single-precision
    algorithm as this platform ships it (the classic expm1f-based tanhf): every
    branch of it is evaluated for all four lanes and each lane takes the result
    of its own branch, so each lane is bit for bit what std::tanh (float) gives. */
namespace vectorTanh
{
namespace detail
{
inline __m128i bitsOf (__m128 x) noexcept { return _mm_castps_si128 (x); }
inline __m128 floatsOf (__m128i x) noexcept { return _mm_castsi128_ps (x); }

inline __m128 select (__m128 mask, __m128 whenTrue, __m128 whenFalse) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, whenTrue), _mm_andnot_ps (mask, whenFalse));
}

inline __m128 select (__m128i mask, __m128 whenTrue, __m128 whenFalse) noexcept
{
    return select (_mm_castsi128_ps (mask), whenTrue, whenFalse);
}

inline __m128i select (__m128i mask, __m128i whenTrue, __m128i whenFalse) noexcept
{
    return _mm_or_si128 (_mm_and_si128 (mask, whenTrue), _mm_andnot_si128 (mask, whenFalse));
}

inline __m128i constant (std::uint32_t value) noexcept { return _mm_set1_epi32 ((int) value); }

/** Unsigned a > b for values below 2^31 (the magnitude bits of a float). */
inline __m128i above (__m128i a, std::uint32_t b) noexcept { return _mm_cmpgt_epi32 (a, constant (b)); }
inline __m128i atLeast (__m128i a, std::uint32_t b) noexcept { return _mm_cmpgt_epi32 (a, constant (b - 1)); }
inline __m128i below (__m128i a, std::uint32_t b) noexcept { return _mm_cmplt_epi32 (a, constant (b)); }

/** 2^-k as a float for each lane's integer k (0 < k < 127). */
inline __m128 powerOfTwoBelowOne (__m128i k) noexcept
{
    return floatsOf (_mm_slli_epi32 (_mm_sub_epi32 (constant (0x7f), k), 23));
}

/** y with k added to its binary exponent. */
inline __m128 scaledByPowerOfTwo (__m128 y, __m128i k) noexcept
{
    return floatsOf (_mm_add_epi32 (bitsOf (y), _mm_slli_epi32 (k, 23)));
}
/** The rational approximation of expm1 on the primary range (|r| <= 0.5 ln2):
    r^2 / 2 and the correction term e, as expm1f forms them. */
struct PrimaryRange
{
    __m128 halfSquare, error;
};

inline PrimaryRange primaryRange (__m128 r) noexcept
{
    const auto hfx = _mm_mul_ps (_mm_set1_ps (0.5f), r);
    const auto hxs = _mm_mul_ps (r, hfx);
    auto poly = _mm_mul_ps (hxs, _mm_set1_ps (-2.0109921195e-07f));
    poly = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (4.0082177293e-06f), poly));
    poly = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (-7.9365076090e-05f), poly));
    poly = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (1.5873016091e-03f), poly));
    poly = _mm_mul_ps (hxs, _mm_add_ps (_mm_set1_ps (-3.3333335072e-02f), poly));
    const auto r1 = _mm_add_ps (_mm_set1_ps (1.0f), poly);
    const auto t3 = _mm_sub_ps (_mm_set1_ps (3.0f), _mm_mul_ps (r1, hfx));
    const auto e = _mm_mul_ps (hxs, _mm_div_ps (_mm_sub_ps (r1, t3), _mm_sub_ps (_mm_set1_ps (6.0f), _mm_mul_ps (r, t3))));
    return { hxs, e };
}
} // namespace detail

/** expm1 (x) of four lanes, as the library's expm1f computes it. Branches that no
    lane takes are skipped. */
inline __m128 expm1 (__m128 x) noexcept
{
    using namespace detail;
    const auto one = _mm_set1_ps (1.0f);
    const auto half = _mm_set1_ps (0.5f);

    const auto magnitude = _mm_and_si128 (bitsOf (x), constant (0x7fffffffu));
    const auto negative = _mm_cmplt_epi32 (bitsOf (x), _mm_setzero_si128());

    // Argument reduction beyond 0.5 ln2: x = k ln2 + r, with r's lost low part in c.
    const auto reduces = above (magnitude, 0x3eb17218u);
    const auto anyReduces = _mm_movemask_epi8 (reduces) != 0;
    auto r = x;
    auto c = _mm_setzero_ps();
    auto k = _mm_setzero_si128();
    if (anyReduces)
    {
        const auto nearLn2 = below (magnitude, 0x3F851592u); // |x| < 1.5 ln2: k = +-1
        const auto roundingHalf = select (negative, _mm_set1_ps (-0.5f), half);
        const auto kNear = select (negative, constant (0xffffffffu), constant (1u));
        const auto kFar = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (1.4426950216e+00f), x), roundingHalf));
        const auto kAll = select (nearLn2, kNear, kFar);
        const auto t = _mm_cvtepi32_ps (kAll);
        const auto hi = _mm_sub_ps (x, _mm_mul_ps (t, _mm_set1_ps (6.9313812256e-01f)));
        const auto lo = _mm_mul_ps (t, _mm_set1_ps (9.0580006145e-06f));
        const auto reduced = _mm_sub_ps (hi, lo);
        r = select (reduces, reduced, x);
        c = select (reduces, _mm_sub_ps (_mm_sub_ps (hi, reduced), lo), c);
        k = _mm_and_si128 (kAll, reduces);
    }

    const auto [hxs, primaryError] = primaryRange (r);
    auto e = primaryError;

    // k = 0 (no reduction)
    auto result = _mm_sub_ps (r, _mm_sub_ps (_mm_mul_ps (r, e), hxs));

    if (anyReduces)
    {
        e = _mm_sub_ps (_mm_sub_ps (_mm_mul_ps (r, _mm_sub_ps (e, c)), c), hxs);

        // k = -1, and k <= -2 or k > 56
        const auto minusOne = _mm_sub_ps (_mm_mul_ps (half, _mm_sub_ps (r, e)), half);
        const auto far = _mm_sub_ps (scaledByPowerOfTwo (_mm_sub_ps (one, _mm_sub_ps (e, r)), k), one);
        const auto isFar = _mm_or_si128 (_mm_cmplt_epi32 (k, constant (0xffffffffu)), _mm_cmpgt_epi32 (k, constant (56u)));
        result = select (_mm_cmpeq_epi32 (k, constant (0xffffffffu)), minusOne, result);
        result = select (isFar, far, result);

        // k = 1, 2 <= k < 23 and 23 <= k <= 56
        const auto positive = _mm_cmpgt_epi32 (k, _mm_setzero_si128());
        if (_mm_movemask_epi8 (positive) != 0)
        {
            const auto plusOne = select (_mm_cmplt_ps (r, _mm_set1_ps (-0.25f)),
                                         _mm_mul_ps (_mm_set1_ps (-2.0f), _mm_sub_ps (e, _mm_add_ps (r, half))),
                                         _mm_add_ps (one, _mm_mul_ps (_mm_set1_ps (2.0f), _mm_sub_ps (r, e))));
            const auto belowOne = powerOfTwoBelowOne (k);
            const auto below23 = scaledByPowerOfTwo (_mm_sub_ps (_mm_sub_ps (one, belowOne), _mm_sub_ps (e, r)), k);
            const auto from23 = scaledByPowerOfTwo (_mm_add_ps (_mm_sub_ps (r, _mm_add_ps (e, belowOne)), one), k);
            const auto middle = _mm_andnot_si128 (isFar, _mm_cmpgt_epi32 (k, constant (1u)));
            result = select (_mm_and_si128 (middle, _mm_cmplt_epi32 (k, constant (23u))), below23, result);
            result = select (_mm_andnot_si128 (_mm_cmplt_epi32 (k, constant (23u)), middle), from23, result);
            result = select (_mm_cmpeq_epi32 (k, constant (1u)), plusOne, result);
        }
    }

    // Tiny arguments: x less the rounding of huge + x, which is 0 (x itself, or 0
    // when denormals are flushed).
    const auto huge = _mm_set1_ps (1.0e30f);
    const auto hugePlusX = _mm_add_ps (huge, x);
    result = select (below (magnitude, 0x33000000u), _mm_sub_ps (x, _mm_sub_ps (hugePlusX, _mm_add_ps (huge, x))), result);

    // From 27 ln2 on: -1 below, overflow above; infinities and NaN as the library passes them.
    const auto large = atLeast (magnitude, 0x4195b844u);
    if (_mm_movemask_epi8 (large) != 0)
    {
        result = select (_mm_and_si128 (large, negative), _mm_set1_ps (-1.0f), result);
        const auto overflows = _mm_and_si128 (atLeast (magnitude, 0x42b17218u),
                                              _mm_castps_si128 (_mm_cmpgt_ps (x, _mm_set1_ps (8.8721679688e+01f))));
        result = select (overflows, _mm_mul_ps (huge, huge), result);
        result = select (_mm_cmpeq_epi32 (magnitude, constant (0x7f800000u)), select (negative, _mm_set1_ps (-1.0f), x),
                         result);
        result = select (above (magnitude, 0x7f800000u), _mm_add_ps (x, x), result);
    }
    return result;
}

/** tanh (x) of four lanes that all lie within +-0.17, as the library's tanhf computes
    it: there the library needs only its shortest path (the polynomial without
    argument reduction). Any other lane makes this the full tanh below. */
inline __m128 tanh (__m128 x) noexcept;

inline __m128 tanhOfSmall (__m128 x) noexcept
{
    using namespace detail;
    const auto magnitudeBits = _mm_and_si128 (bitsOf (x), constant (0x7fffffffu));
    // |x| < 0.17 keeps 2|x| below 0.5 ln2, where expm1f does not reduce its argument.
    if (_mm_movemask_epi8 (below (magnitudeBits, 0x3e2e147bu)) != 0xffff)
        return tanh (x);

    const auto one = _mm_set1_ps (1.0f);
    const auto negative = _mm_cmplt_epi32 (bitsOf (x), _mm_setzero_si128());
    const auto r = _mm_mul_ps (_mm_set1_ps (-2.0f), floatsOf (magnitudeBits)); // expm1's argument, -2|x|

    const auto [hxs, e] = primaryRange (r);
    auto t = _mm_sub_ps (r, _mm_sub_ps (_mm_mul_ps (r, e), hxs));

    const auto huge = _mm_set1_ps (1.0e30f);
    const auto hugePlusR = _mm_add_ps (huge, r);
    const auto magnitudeOfR = _mm_and_si128 (bitsOf (r), constant (0x7fffffffu));
    t = select (below (magnitudeOfR, 0x33000000u), _mm_sub_ps (r, _mm_sub_ps (hugePlusR, _mm_add_ps (huge, r))), t);

    auto z = _mm_div_ps (_mm_xor_ps (t, _mm_set1_ps (-0.0f)), _mm_add_ps (t, _mm_set1_ps (2.0f)));
    z = select (negative, _mm_xor_ps (z, _mm_set1_ps (-0.0f)), z);
    z = select (below (magnitudeBits, 0x24000000u), _mm_mul_ps (x, _mm_add_ps (one, x)), z);
    return select (_mm_cmpeq_epi32 (magnitudeBits, _mm_setzero_si128()), x, z);
}

/** tanh (x) of four lanes, as the library's tanhf computes it. */
inline __m128 tanh (__m128 x) noexcept
{
    using namespace detail;
    const auto one = _mm_set1_ps (1.0f);
    const auto two = _mm_set1_ps (2.0f);
    const auto magnitudeBits = _mm_and_si128 (bitsOf (x), constant (0x7fffffffu));
    const auto magnitude = floatsOf (magnitudeBits);
    const auto negative = _mm_cmplt_epi32 (bitsOf (x), _mm_setzero_si128());

    // From 1 up, tanh = 1 - 2 / (t + 2) with t = e^2|x| - 1; below, -t / (t + 2) with t = e^-2|x| - 1.
    const auto fromOne = atLeast (magnitudeBits, 0x3f800000u);
    const auto t = expm1 (_mm_mul_ps (select (fromOne, two, _mm_set1_ps (-2.0f)), magnitude));
    const auto quotient = _mm_div_ps (select (fromOne, two, _mm_xor_ps (t, _mm_set1_ps (-0.0f))), _mm_add_ps (t, two));
    auto z = select (fromOne, _mm_sub_ps (one, quotient), quotient);

    const auto fromTwentyTwo = atLeast (magnitudeBits, 0x41b00000u);
    if (_mm_movemask_epi8 (fromTwentyTwo) != 0)
        z = select (fromTwentyTwo, _mm_sub_ps (one, _mm_set1_ps (1.0e-30f)), z);
    z = select (negative, _mm_xor_ps (z, _mm_set1_ps (-0.0f)), z);

    // Below 2^-55 the library returns x (1 + x); zeros, infinities and NaN as it does.
    z = select (below (magnitudeBits, 0x24000000u), _mm_mul_ps (x, _mm_add_ps (one, x)), z);
    z = select (_mm_cmpeq_epi32 (magnitudeBits, _mm_setzero_si128()), x, z);
    const auto notFinite = atLeast (magnitudeBits, 0x7f800000u);
    if (_mm_movemask_epi8 (notFinite) != 0)
    {
        const auto reciprocal = _mm_div_ps (one, x);
        z = select (notFinite, select (negative, _mm_sub_ps (reciprocal, one), _mm_add_ps (reciprocal, one)), z);
    }
    return z;
}
} // namespace vectorTanh
} // namespace Qelvar::dsp
