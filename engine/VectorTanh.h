#pragma once

// The algorithm and its constants follow fdlibm's expm1f and tanhf, which carry
// this notice:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely
//   granted, provided that this notice is preserved.

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

// Eight lanes pass in AVX registers only inside the passes built for AVX2, where every
// call is inlined: no call ever crosses the two ABIs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace Qelvar::dsp
{
/** tanh of four (or eight) floats at once. It is the C library's single-precision
    algorithm as this platform ships it (the classic expm1f-based tanhf): every
    branch of it is evaluated for all lanes and each lane takes the result of its
    own branch, so each lane is bit for bit what std::tanh (float) gives, whichever
    lanes it shares a register with. Written once on the compiler's vector types:
    four lanes (SSE2) and, in the passes built for AVX2, eight. */
namespace vectorTanh
{
using Floats4 = float __attribute__ ((vector_size (16)));
using Floats8 = float __attribute__ ((vector_size (32)));

namespace detail
{
template <typename Floats>
struct LanesOf;
template <>
struct LanesOf<Floats4>
{
    using Ints = std::int32_t __attribute__ ((vector_size (16)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (16)));
    using Words = std::int64_t __attribute__ ((vector_size (16)));
};
template <>
struct LanesOf<Floats8>
{
    using Ints = std::int32_t __attribute__ ((vector_size (32)));
    using Unsigned = std::uint32_t __attribute__ ((vector_size (32)));
    using Words = std::int64_t __attribute__ ((vector_size (32)));
};

template <typename Floats>
using IntsOf = typename LanesOf<Floats>::Ints;

template <typename Floats>
inline IntsOf<Floats> bitsOf (Floats x) noexcept
{
    return (IntsOf<Floats>) x;
}

template <typename Floats>
inline Floats floatsOf (IntsOf<Floats> x) noexcept
{
    return (Floats) x;
}

/** Every lane `value`'s bits (also -0 and NaN as they are). */
template <typename Floats>
inline Floats splat (float value) noexcept
{
    std::int32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return floatsOf<Floats> (IntsOf<Floats> {} + bits);
}

template <typename Floats>
inline IntsOf<Floats> constant (std::uint32_t value) noexcept
{
    return IntsOf<Floats> {} + (std::int32_t) value;
}

template <typename Floats>
inline Floats select (IntsOf<Floats> mask, Floats whenTrue, Floats whenFalse) noexcept
{
    return floatsOf<Floats> ((mask & bitsOf (whenTrue)) | (~mask & bitsOf (whenFalse)));
}

template <typename Ints>
inline Ints selectInts (Ints mask, Ints whenTrue, Ints whenFalse) noexcept
{
    return (mask & whenTrue) | (~mask & whenFalse);
}

/** True when any lane of the mask is set. */
inline bool any (LanesOf<Floats4>::Ints mask) noexcept
{
    const auto words = (LanesOf<Floats4>::Words) mask;
    return (words[0] | words[1]) != 0;
}
inline bool any (LanesOf<Floats8>::Ints mask) noexcept
{
    const auto words = (LanesOf<Floats8>::Words) mask;
    return ((words[0] | words[1]) | (words[2] | words[3])) != 0;
}

template <typename Ints>
inline bool every (Ints mask) noexcept
{
    return ! any (~mask);
}

/** Lane comparisons of the magnitude bits of floats (below 2^31) with a constant. */
template <typename Ints>
inline Ints above (Ints a, std::uint32_t b) noexcept
{
    return a > (std::int32_t) b;
}
template <typename Ints>
inline Ints atLeast (Ints a, std::uint32_t b) noexcept
{
    return a > (std::int32_t) (b - 1);
}
template <typename Ints>
inline Ints below (Ints a, std::uint32_t b) noexcept
{
    return a < (std::int32_t) b;
}

/** 2^-k as a float for each lane's integer k (0 < k < 127). */
template <typename Floats>
inline Floats powerOfTwoBelowOne (IntsOf<Floats> k) noexcept
{
    // Unsigned, as below: lanes that take another branch may hold any k, and wrap.
    using Unsigned = typename LanesOf<Floats>::Unsigned;
    return floatsOf<Floats> ((IntsOf<Floats>) (((Unsigned) constant<Floats> (0x7f) - (Unsigned) k) << 23));
}

/** y with k added to its binary exponent. */
template <typename Floats>
inline Floats scaledByPowerOfTwo (Floats y, IntsOf<Floats> k) noexcept
{
    // In unsigned lanes: the bits plus a negative k's field wrap modulo 2^32, as the
    // processor's integer add does, where in signed lanes the wrap would be undefined.
    using Unsigned = typename LanesOf<Floats>::Unsigned;
    return floatsOf<Floats> ((IntsOf<Floats>) ((Unsigned) bitsOf (y) + ((Unsigned) k << 23)));
}

template <typename Floats>
inline Floats negated (Floats x) noexcept
{
    return floatsOf<Floats> (bitsOf (x) ^ constant<Floats> (0x80000000u));
}

/** The rational approximation of expm1 on the primary range (|r| <= 0.5 ln2):
    r^2 / 2 and the correction term e, as expm1f forms them. */
template <typename Floats>
struct PrimaryRange
{
    Floats halfSquare, error;
};

template <typename Floats>
inline PrimaryRange<Floats> primaryRange (Floats r) noexcept
{
    const auto c = [] (float value) { return splat<Floats> (value); };
    const auto hfx = c (0.5f) * r;
    const auto hxs = r * hfx;
    auto poly = hxs * c (-2.0109921195e-07f);
    poly = hxs * (c (4.0082177293e-06f) + poly);
    poly = hxs * (c (-7.9365076090e-05f) + poly);
    poly = hxs * (c (1.5873016091e-03f) + poly);
    poly = hxs * (c (-3.3333335072e-02f) + poly);
    const auto r1 = c (1.0f) + poly;
    const auto t3 = c (3.0f) - r1 * hfx;
    const auto e = hxs * ((r1 - t3) / (c (6.0f) - r * t3));
    return { hxs, e };
}

/** expm1 (x), as the library's expm1f computes it. Branches that no lane takes are skipped. */
template <typename Floats>
inline Floats expm1 (Floats x) noexcept
{
    using Ints = IntsOf<Floats>;
    const auto c = [] (float value) { return splat<Floats> (value); };
    const auto k32 = [] (std::uint32_t value) { return constant<Floats> (value); };
    const auto one = c (1.0f);
    const auto half = c (0.5f);

    const auto magnitude = bitsOf (x) & k32 (0x7fffffffu);
    const Ints negative = bitsOf (x) < 0;

    // Argument reduction beyond 0.5 ln2: x = k ln2 + r, with r's lost low part in c.
    const Ints reduces = above (magnitude, 0x3eb17218u);
    const auto anyReduces = any (reduces);
    auto r = x;
    auto lost = Floats {};
    auto k = Ints {};
    if (anyReduces)
    {
        const Ints nearLn2 = below (magnitude, 0x3F851592u); // |x| < 1.5 ln2: k = +-1
        const auto roundingHalf = select (negative, c (-0.5f), half);
        const auto kNear = selectInts (negative, k32 (0xffffffffu), k32 (1u));
        const auto kFar = __builtin_convertvector (c (1.4426950216e+00f) * x + roundingHalf, Ints);
        const auto kAll = selectInts (nearLn2, kNear, kFar);
        const auto t = __builtin_convertvector (kAll, Floats);
        const auto hi = x - t * c (6.9313812256e-01f);
        const auto lo = t * c (9.0580006145e-06f);
        const auto reduced = hi - lo;
        r = select (reduces, reduced, x);
        lost = select (reduces, (hi - reduced) - lo, lost);
        k = kAll & reduces;
    }

    const auto [hxs, primaryError] = primaryRange (r);
    auto e = primaryError;

    // k = 0 (no reduction)
    auto result = r - (r * e - hxs);

    if (anyReduces)
    {
        e = (r * (e - lost) - lost) - hxs;

        // k = -1, and k <= -2 or k > 56
        const auto minusOne = half * (r - e) - half;
        const auto far = scaledByPowerOfTwo (one - (e - r), k) - one;
        const Ints isFar = (k < -1) | (k > 56);
        result = select (Ints (k == -1), minusOne, result);
        result = select (isFar, far, result);

        // k = 1, 2 <= k < 23 and 23 <= k <= 56
        const Ints positive = k > 0;
        if (any (positive))
        {
            const auto plusOne = select (Ints (r < c (-0.25f)), c (-2.0f) * (e - (r + half)), one + c (2.0f) * (r - e));
            const auto belowOne = powerOfTwoBelowOne<Floats> (k);
            const auto below23 = scaledByPowerOfTwo ((one - belowOne) - (e - r), k);
            const auto from23 = scaledByPowerOfTwo ((r - (e + belowOne)) + one, k);
            const Ints middle = ~isFar & (k > 1);
            result = select (Ints (middle & (k < 23)), below23, result);
            result = select (Ints (~(k < 23) & middle), from23, result);
            result = select (Ints (k == 1), plusOne, result);
        }
    }

    // Tiny arguments: x less the rounding of huge + x, which is 0 (x itself, or 0
    // when denormals are flushed).
    const auto huge = c (1.0e30f);
    const auto hugePlusX = huge + x;
    result = select (below (magnitude, 0x33000000u), x - (hugePlusX - (huge + x)), result);

    // From 27 ln2 on: -1 below, overflow above; infinities and NaN as the library passes them.
    const Ints large = atLeast (magnitude, 0x4195b844u);
    if (any (large))
    {
        result = select (Ints (large & negative), c (-1.0f), result);
        const Ints overflows = atLeast (magnitude, 0x42b17218u) & Ints (x > c (8.8721679688e+01f));
        result = select (overflows, huge * huge, result);
        result = select (Ints (magnitude == 0x7f800000), select (negative, c (-1.0f), x), result);
        result = select (above (magnitude, 0x7f800000u), x + x, result);
    }
    return result;
}

template <typename Floats>
inline Floats tanh (Floats x) noexcept;

/** tanh (x) of lanes that all lie within +-0.17: there the library needs only its
    shortest path (the polynomial without argument reduction). Any other lane makes
    this the full tanh. */
template <typename Floats>
inline Floats tanhOfSmall (Floats x) noexcept
{
    using Ints = IntsOf<Floats>;
    const auto c = [] (float value) { return splat<Floats> (value); };
    const auto magnitudeBits = bitsOf (x) & constant<Floats> (0x7fffffffu);
    // |x| < 0.17 keeps 2|x| below 0.5 ln2, where expm1f does not reduce its argument.
    if (! every (below (magnitudeBits, 0x3e2e147bu)))
        return tanh (x);

    const auto one = c (1.0f);
    const Ints negative = bitsOf (x) < 0;
    const auto r = c (-2.0f) * floatsOf<Floats> (magnitudeBits); // expm1's argument, -2|x|

    const auto [hxs, e] = primaryRange (r);
    auto t = r - (r * e - hxs);

    const auto huge = c (1.0e30f);
    const auto hugePlusR = huge + r;
    const auto magnitudeOfR = bitsOf (r) & constant<Floats> (0x7fffffffu);
    t = select (below (magnitudeOfR, 0x33000000u), r - (hugePlusR - (huge + r)), t);

    auto z = negated (t) / (t + c (2.0f));
    z = select (negative, negated (z), z);
    z = select (below (magnitudeBits, 0x24000000u), x * (one + x), z);
    return select (Ints (magnitudeBits == 0), x, z);
}

template <typename Floats>
inline Floats tanh (Floats x) noexcept
{
    using Ints = IntsOf<Floats>;
    const auto c = [] (float value) { return splat<Floats> (value); };
    const auto one = c (1.0f);
    const auto two = c (2.0f);
    const auto magnitudeBits = bitsOf (x) & constant<Floats> (0x7fffffffu);
    const auto magnitude = floatsOf<Floats> (magnitudeBits);
    const Ints negative = bitsOf (x) < 0;

    // From 1 up, tanh = 1 - 2 / (t + 2) with t = e^2|x| - 1; below, -t / (t + 2) with t = e^-2|x| - 1.
    const Ints fromOne = atLeast (magnitudeBits, 0x3f800000u);
    const auto t = expm1 (select (fromOne, two, c (-2.0f)) * magnitude);
    const auto quotient = select (fromOne, two, negated (t)) / (t + two);
    auto z = select (fromOne, one - quotient, quotient);

    const Ints fromTwentyTwo = atLeast (magnitudeBits, 0x41b00000u);
    if (any (fromTwentyTwo))
        z = select (fromTwentyTwo, one - c (1.0e-30f), z);
    z = select (negative, negated (z), z);

    // Below 2^-55 the library returns x (1 + x); zeros, infinities and NaN as it does.
    z = select (below (magnitudeBits, 0x24000000u), x * (one + x), z);
    z = select (Ints (magnitudeBits == 0), x, z);
    const Ints notFinite = atLeast (magnitudeBits, 0x7f800000u);
    if (any (notFinite))
    {
        const auto reciprocal = one / x;
        z = select (notFinite, select (negative, reciprocal - one, reciprocal + one), z);
    }
    return z;
}
} // namespace detail

/** tanh (x) of four lanes, as the library's tanhf computes it. */
inline __m128 tanh (__m128 x) noexcept { return (__m128) detail::tanh ((Floats4) x); }

/** tanh (x) of four lanes that all lie within +-0.17 (any other makes it tanh). */
inline __m128 tanhOfSmall (__m128 x) noexcept { return (__m128) detail::tanhOfSmall ((Floats4) x); }
} // namespace vectorTanh
} // namespace Qelvar::dsp

#pragma GCC diagnostic pop
