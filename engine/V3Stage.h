#pragma once

#include "engine/DriftWavetables.h"
#include "engine/VectorTanh.h"

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Eight lanes pass in AVX registers only inside the pass built for AVX2, where every
// call is inlined: no call ever crosses the two ABIs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

/** saturateBiasedTanh on four or eight lanes (the compiler's vector types). */
template <typename Floats>
inline Floats saturateBiasedTanhOf (Floats x, Floats drive, Floats bias, float mix) noexcept
{
    namespace vt = Qelvar::dsp::vectorTanh::detail;
    using Ints = vt::IntsOf<Floats>;
    const auto c = [] (float value) { return vt::splat<Floats> (value); };
    // The value at the bias point is small (|drive x bias| stays near 0.001): the short path serves it.
    const auto atBias = vt::tanhOfSmall (drive * bias);
    const auto atSample = vt::tanh (drive * (x + bias));

    // std::max (drive (1 - tanh^2), 0.05), as _mm_max_ps (0.05, slope) takes it.
    const auto slope = drive * (c (1.0f) - atBias * atBias);
    const auto slopeAtZero = vt::select (Ints (c (0.05f) > slope), c (0.05f), slope);
    const auto y = (atSample - atBias) / slopeAtZero;
    return x + (y - x) * c (mix);
}

/** tanh saturation around a bias point, shifted so that 0 maps to 0 and scaled
    to slope 1 there, blended into the dry sample by `mix`: one sample. */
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
        processFrom<stereo> (left, right, 0, numSamples);
    }

    /** processBlock eight lanes at a time (four frames, or eight of one channel), for
        the passes built for AVX2; each lane gives the same bits as in processBlock. */
    template <bool stereo>
    void processBlockWide (float* left, float* right, int numSamples) noexcept
    {
        using Floats8 = Qelvar::dsp::vectorTanh::Floats8;
        constexpr int framesPerStep = stereo ? 4 : 8;
        int i = 0;
        for (; i + framesPerStep <= numSamples; i += framesPerStep)
        {
            alignas (32) float x[8], o[8];
            for (int j = 0; j < framesPerStep; ++j)
            {
                if constexpr (stereo)
                {
                    x[2 * j] = left[i + j];
                    x[2 * j + 1] = right[i + j];
                    o[2 * j] = oscillator (0);
                    o[2 * j + 1] = oscillator (1);
                }
                else
                {
                    x[j] = left[i + j];
                    o[j] = oscillator (0);
                }
            }
            Floats8 samples, values;
            std::memcpy (&samples, x, sizeof (x));
            std::memcpy (&values, o, sizeof (o));
            const auto y = saturate (samples, values);
            std::memcpy (x, &y, sizeof (x));
            for (int j = 0; j < framesPerStep; ++j)
            {
                if constexpr (stereo)
                {
                    left[i + j] = x[2 * j];
                    right[i + j] = x[2 * j + 1];
                }
                else
                {
                    left[i + j] = x[j];
                }
            }
        }
        processFrom<stereo> (left, right, i, numSamples);
    }

    std::uint32_t phase (int channel) const noexcept { return phases[(std::size_t) channel]; }

private:
    /** Frames from `start` on, two at a time. */
    template <bool stereo>
    void processFrom (float* left, float* right, int start, int numSamples) noexcept
    {
        int i = start;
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

    float oscillator (int channel) noexcept
    {
        const auto c = (std::size_t) channel;
        return driftWavetables::read (phases[c], increments[c], *tables[c]);
    }

    /** Four (or eight) samples with their oscillator values. */
    template <typename Floats>
    static Floats saturate (Floats x, Floats o) noexcept
    {
        const auto c = [] (float value) { return Qelvar::dsp::vectorTanh::detail::splat<Floats> (value); };
        return saturateBiasedTanhOf (x, c (1.008f) + c (0.004f) * o, c (0.0012f) * o, 0.01f);
    }

    static __m128 saturate (__m128 x, __m128 o) noexcept
    {
        using Qelvar::dsp::vectorTanh::Floats4;
        return (__m128) saturate<Floats4> ((Floats4) x, (Floats4) o);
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

#pragma GCC diagnostic pop
