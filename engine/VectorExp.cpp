#include "engine/VectorExp.h"

#include "engine/WidePath.h"

#include <immintrin.h>

#include <algorithm>

namespace Qelvar::dsp::vectorExp
{
namespace
{
using namespace detail;

__attribute__ ((target ("arch=x86-64-v3"))) inline __m256d times (__m256d a, double b) noexcept
{
    return _mm256_mul_pd (a, _mm256_set1_pd (b));
}

__attribute__ ((target ("arch=x86-64-v3"))) inline __m256d plus (__m256d a, double b) noexcept
{
    return _mm256_add_pd (a, _mm256_set1_pd (b));
}

__attribute__ ((target ("arch=x86-64-v3"))) inline __m256d pairOf (__m256d r, double constant, double linear) noexcept
{
    return plus (times (r, linear), constant);
}

/** expOfReduced on four doubles in one register: the same steps in the same order. */
__attribute__ ((target ("arch=x86-64-v3"))) inline __m256d expOfReducedWide (__m256d r) noexcept
{
    const auto r2 = _mm256_mul_pd (r, r);
    const auto r4 = _mm256_mul_pd (r2, r2);
    const auto r8 = _mm256_mul_pd (r4, r4);
    const auto upToR3 = _mm256_add_pd (pairOf (r, 1.0, 1.0), _mm256_mul_pd (pairOf (r, 0.5, 1.0 / 6.0), r2));
    const auto r4ToR7 = _mm256_add_pd (pairOf (r, 1.0 / 24.0, 1.0 / 120.0), _mm256_mul_pd (pairOf (r, 1.0 / 720.0, 1.0 / 5040.0), r2));
    const auto upToR7 = _mm256_add_pd (upToR3, _mm256_mul_pd (r4ToR7, r4));
    return _mm256_add_pd (upToR7, _mm256_mul_pd (pairOf (r, 1.0 / 40320.0, 1.0 / 362880.0), r8));
}

/** exp on four lanes, as expOfDoubles forms it: rounded, with the lanes close to a midpoint marked. */
__attribute__ ((target ("arch=x86-64-v3"))) inline Rounded expWide (__m128 x) noexcept
{
    const auto t = _mm256_cvtps_pd (x);
    const auto k = _mm256_cvtpd_epi32 (times (t, 1.0 / ln2));
    const auto reduced = expOfReducedWide (_mm256_sub_pd (t, times (_mm256_cvtepi32_pd (k), ln2)));
    const auto below = _mm256_cvtpd_ps (times (reduced, 1.0 - closeToMidpoint));
    const auto above = _mm256_cvtpd_ps (times (reduced, 1.0 + closeToMidpoint));
    return { _mm_castsi128_ps (_mm_add_epi32 (_mm_castps_si128 (_mm256_cvtpd_ps (reduced)), _mm_slli_epi32 (k, 23))),
             _mm_movemask_ps (_mm_cmpneq_ps (below, above)) };
}

__attribute__ ((target ("arch=x86-64-v3"))) void expOfWide (const float* in, float* out, int count) noexcept
{
    // The lanes close to a midpoint take the library's answer (withLibraryLanes) after
    // each run of groups: a branch in the loop, taken now and then, would throw away the
    // work of the groups in flight behind it.
    constexpr int groupsPerRun = 32;
    alignas (16) float arguments[4 * groupsPerRun];
    unsigned char closeLanes[groupsPerRun];
    for (int start = 0; start < count; start += 4 * groupsPerRun)
    {
        const auto groups = std::min (groupsPerRun, (count - start) / 4);
        for (int g = 0; g < groups; ++g)
        {
            const auto x = _mm_load_ps (in + start + 4 * g);
            const auto result = expWide (x);
            _mm_store_ps (arguments + 4 * g, x);
            _mm_store_ps (out + start + 4 * g, result.value);
            closeLanes[g] = (unsigned char) result.closeLanes;
        }
        for (int g = 0; g < groups; ++g)
        {
            if (closeLanes[g] == 0)
                continue;
            auto* const group = out + start + 4 * g;
            const Rounded result { _mm_load_ps (group), closeLanes[g] };
            _mm_store_ps (group, withLibraryLanes (_mm_load_ps (arguments + 4 * g), result, [] (float v) { return std::exp (v); }));
        }
    }
}

void expOfPlain (const float* in, float* out, int count) noexcept
{
    for (int i = 0; i < count; i += 4)
        _mm_store_ps (out + i, exp (_mm_load_ps (in + i)));
}
} // namespace

void expOf (const float* in, float* out, int count) noexcept
{
    if (widePath::chosen())
        expOfWide (in, out, count);
    else
        expOfPlain (in, out, count);
}
} // namespace Qelvar::dsp::vectorExp
