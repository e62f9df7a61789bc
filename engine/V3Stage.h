#pragma once

#include "engine/DriftWavetables.h"

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

/** tanh saturation around a bias point, shifted so that 0 maps to 0 and scaled
    to slope 1 there, blended into the dry sample by `mix`: four samples at once,
    each with its own drive and bias. */
__m128 saturateBiasedTanh (__m128 x, __m128 drive, __m128 bias, float mix) noexcept;

/** The same for one sample. */
float saturateBiasedTanh (float x, float drive, float bias, float mix) noexcept;

/** A very light saturation of the wet signal whose drive and bias wander with
    two free-running wavetable oscillators, one per channel. Its only state are
    the oscillator phases: they move only while the stage runs and are never
    reset, so switching it off and on resumes where it stopped. */
class V3Stage
{
public:
    V3Stage() noexcept;

    /** A block in place: the left channel, and the right one in stereo (a mono
        block advances only the left oscillator). Frames go two at a time. */
    template <bool stereo>
    void processBlock (float* left, float* right, int numSamples) noexcept
    {
        int i = 0;
        for (; i + 1 < numSamples; i += 2)
        {
            if constexpr (stereo)
            {
                const auto o0 = oscillator (0), o1 = oscillator (1), o2 = oscillator (0), o3 = oscillator (1);
                const auto y = saturate (_mm_setr_ps (left[i], right[i], left[i + 1], right[i + 1]), _mm_setr_ps (o0, o1, o2, o3));
                storeLanes (y, left + i, right + i, left + i + 1, right + i + 1);
            }
            else
            {
                const auto o0 = oscillator (0), o1 = oscillator (0);
                const auto y = saturate (_mm_setr_ps (left[i], left[i + 1], left[i], left[i + 1]), _mm_setr_ps (o0, o1, o0, o1));
                left[i] = _mm_cvtss_f32 (y);
                left[i + 1] = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
            }
        }

        if (i < numSamples)
        {
            const auto o0 = oscillator (0);
            const auto o1 = stereo ? oscillator (1) : o0;
            const auto y = saturate (_mm_setr_ps (left[i], right[i], left[i], right[i]), _mm_setr_ps (o0, o1, o0, o1));
            left[i] = _mm_cvtss_f32 (y);
            if constexpr (stereo)
                right[i] = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, _MM_SHUFFLE (1, 1, 1, 1)));
        }
    }

    std::uint32_t phase (int channel) const noexcept { return phases[(std::size_t) channel]; }

private:
    float oscillator (int channel) noexcept
    {
        const auto c = (std::size_t) channel;
        return driftWavetables::read (phases[c], increments[c], *tables[c]);
    }

    /** Four samples with their oscillator values. */
    static __m128 saturate (__m128 x, __m128 o) noexcept
    {
        const auto drive = _mm_add_ps (_mm_set1_ps (1.008f), _mm_mul_ps (_mm_set1_ps (0.004f), o));
        return saturateBiasedTanh (x, drive, _mm_mul_ps (_mm_set1_ps (0.0012f), o), 0.01f);
    }

    static void storeLanes (__m128 y, float* a, float* b, float* c, float* d) noexcept
    {
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, y);
        *a = lanes[0];
        *b = lanes[1];
        *c = lanes[2];
        *d = lanes[3];
    }

    static constexpr std::array<std::uint32_t, 2> increments { 619u, 787u };

    std::array<std::uint32_t, 2> phases { 252646231u, 4042269800u };
    std::array<const driftWavetables::Table*, 2> tables;
};
