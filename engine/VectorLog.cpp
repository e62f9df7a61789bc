#include "engine/VectorLog.h"

#include "engine/WidePath.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>

namespace Qelvar::dsp::vectorLog
{
namespace
{
/** The C library's logf table (glibc's, which comes from Arm's Optimized Routines, MIT
    licence): for each of 16 subintervals of the mantissa, 1/c and log (c). With the same
    table, polynomial and order of operations each lane gives exactly the library's result. */
alignas (32) constexpr double inverseCentres[16] {
    0x1.661ec79f8f3bep+0, 0x1.571ed4aaf883dp+0, 0x1.49539f0f010b0p+0, 0x1.3c995b0b80385p+0,
    0x1.30d190c8864a5p+0, 0x1.25e227b0b8ea0p+0, 0x1.1bb4a4a1a343fp+0, 0x1.12358f08ae5bap+0,
    0x1.0953f419900a7p+0, 0x1.0000000000000p+0, 0x1.e608cfd9a47acp-1, 0x1.ca4b31f026aa0p-1,
    0x1.b2036576afce6p-1, 0x1.9c2d163a1aa2dp-1, 0x1.886e6037841edp-1, 0x1.767dcf5534862p-1,
};
alignas (32) constexpr double logCentres[16] {
    -0x1.57bf7808caadep-2, -0x1.2bef0a7c06ddbp-2, -0x1.01eae7f513a67p-2, -0x1.b31d8a68224e9p-3,
    -0x1.6574f0ac07758p-3, -0x1.1aa2bc79c8100p-3, -0x1.a4e76ce8c0e5ep-4, -0x1.1973c5a611cccp-4,
    -0x1.252f438e10c1ep-5, 0x0.0p+0,              0x1.aa5aa5df25984p-5,  0x1.c5e53aa362eb4p-4,
    0x1.526e57720db08p-3,  0x1.bc2860d224770p-3,  0x1.1058bc8a07ee1p-2,  0x1.4043057b6ee09p-2,
};
constexpr double ln2 = 0x1.62e42fefa39efp-1;
constexpr double polynomial[3] { -0x1.00ea348b88334p-2, 0x1.5575b0be00b6ap-2, -0x1.ffffef20a4123p-2 };
constexpr std::uint32_t offset = 0x3f330000;

void logOfEachLane (const float* in, float* out, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = std::log (in[i]);
}

/** table[index] for four indices: four loads, which this processor serves faster than a gather. */
__attribute__ ((target ("avx2,fma"))) inline __m256d tableLookup (const double* table, __m128i index) noexcept
{
    alignas (16) std::int32_t lanes[4];
    _mm_store_si128 (reinterpret_cast<__m128i*> (lanes), index);
    const auto low = _mm_loadh_pd (_mm_load_sd (table + lanes[0]), table + lanes[1]);
    const auto high = _mm_loadh_pd (_mm_load_sd (table + lanes[2]), table + lanes[3]);
    return _mm256_insertf128_pd (_mm256_castpd128_pd256 (low), high, 1);
}

__attribute__ ((target ("avx2,fma"))) void logOfFourLanes (const float* in, float* out, int count) noexcept
{
    for (int i = 0; i < count; i += 4)
    {
        const auto ix = _mm_load_si128 (reinterpret_cast<const __m128i*> (in + i));

        // x = 2^k z, z within [offset, 2 offset] and exact; the table holds c near the centre of z's subinterval.
        const auto tmp = _mm_sub_epi32 (ix, _mm_set1_epi32 ((int) offset));
        const auto index = _mm_and_si128 (_mm_srli_epi32 (tmp, 19), _mm_set1_epi32 (15));
        const auto k = _mm_srai_epi32 (tmp, 23);
        const auto iz = _mm_sub_epi32 (ix, _mm_and_si128 (tmp, _mm_set1_epi32 ((int) 0xff800000u)));
        const auto inverseC = tableLookup (inverseCentres, index);
        const auto logC = tableLookup (logCentres, index);
        const auto z = _mm256_cvtps_pd (_mm_castsi128_ps (iz));

        // log (x) = log1p (z / c - 1) + log (c) + k ln 2, as the library's FMA variant forms it.
        const auto r = _mm256_fmadd_pd (z, inverseC, _mm256_set1_pd (-1.0));
        const auto y0 = _mm256_fmadd_pd (_mm256_cvtepi32_pd (k), _mm256_set1_pd (ln2), logC);
        const auto r2 = _mm256_mul_pd (r, r);
        auto y = _mm256_fmadd_pd (r, _mm256_set1_pd (polynomial[1]), _mm256_set1_pd (polynomial[2]));
        y = _mm256_fmadd_pd (r2, _mm256_set1_pd (polynomial[0]), y);
        y = _mm256_fmadd_pd (r2, y, _mm256_add_pd (r, y0));
        _mm_store_ps (out + i, _mm256_cvtpd_ps (y));

        // Zero, subnormals, negatives, infinities and NaN: the library's own answer
        // (1 gives +0 from the formula, as the library answers it). The library's test,
        // ix - 2^23 < 0x7f000000 unsigned, made signed by flipping the top bits.
        const auto signBit = _mm_set1_epi32 (INT32_MIN);
        const auto biased = _mm_xor_si128 (_mm_sub_epi32 (ix, _mm_set1_epi32 (0x00800000)), signBit);
        const auto normal = _mm_cmplt_epi32 (biased, _mm_xor_si128 (_mm_set1_epi32 (0x7f000000), signBit));
        const auto unusual = ~_mm_movemask_ps (_mm_castsi128_ps (normal)) & 15;
        if (unusual != 0)
            for (int lane = 0; lane < 4; ++lane)
                if ((unusual >> lane) & 1)
                    out[i + lane] = std::log (in[i + lane]);
    }
}

} // namespace

void logOf (const float* in, float* out, int count) noexcept
{
    if (widePath::chosen())
        logOfFourLanes (in, out, count);
    else
        logOfEachLane (in, out, count);
}

bool usesWidePath() noexcept { return widePath::chosen(); }
} // namespace Qelvar::dsp::vectorLog
