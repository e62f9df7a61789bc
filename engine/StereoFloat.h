#pragma once

#include <emmintrin.h>

#include <cmath>

namespace Qelvar::dsp
{
/** The left and right sample of one frame side by side in one SSE2 register
    (lanes 0 and 1; lanes 2 and 3 repeat them and are never read back). Every
    operation is the same IEEE single-precision operation as the scalar code it
    replaces, applied to both lanes at once, so the results are bit for bit
    those of the per-channel code. SSE2 is part of every x86-64 processor. */
struct StereoFloat
{
    __m128 v;

    StereoFloat() noexcept : v (_mm_setzero_ps()) {}
    StereoFloat (__m128 value) noexcept : v (value) {}
    /** Both channels the same value. */
    StereoFloat (float both) noexcept : v (_mm_set1_ps (both)) {}
    StereoFloat (float left, float right) noexcept : v (_mm_setr_ps (left, right, left, right)) {}

    float left() const noexcept { return _mm_cvtss_f32 (v); }
    float right() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))); }
    float operator[] (int channel) const noexcept { return channel == 0 ? left() : right(); }

    /** Frame `i` of two channel arrays (the right one may be the left one). */
    static StereoFloat load (const float* left, const float* right, int i) noexcept { return { left[i], right[i] }; }

    /** Frame `i` back into the channels: both, or in mono only the left lane. */
    template <bool stereo>
    void storeFrame (float* left, float* right, int i) const noexcept
    {
        left[i] = this->left();
        if constexpr (stereo)
            right[i] = this->right();
    }
};

inline StereoFloat operator+ (StereoFloat a, StereoFloat b) noexcept { return _mm_add_ps (a.v, b.v); }
inline StereoFloat operator- (StereoFloat a, StereoFloat b) noexcept { return _mm_sub_ps (a.v, b.v); }
inline StereoFloat operator* (StereoFloat a, StereoFloat b) noexcept { return _mm_mul_ps (a.v, b.v); }
inline StereoFloat operator/ (StereoFloat a, StereoFloat b) noexcept { return _mm_div_ps (a.v, b.v); }
inline StereoFloat operator- (StereoFloat a) noexcept { return _mm_xor_ps (a.v, _mm_set1_ps (-0.0f)); }
inline StereoFloat& operator+= (StereoFloat& a, StereoFloat b) noexcept { return a = a + b; }
inline StereoFloat& operator*= (StereoFloat& a, StereoFloat b) noexcept { return a = a * b; }

/** A per-lane condition: all bits set where it holds. */
struct StereoMask
{
    __m128 m;
};

inline StereoMask operator< (StereoFloat a, StereoFloat b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }
inline StereoMask operator> (StereoFloat a, StereoFloat b) noexcept { return { _mm_cmpgt_ps (a.v, b.v) }; }
inline StereoMask operator<= (StereoFloat a, StereoFloat b) noexcept { return { _mm_cmple_ps (a.v, b.v) }; }
inline StereoMask operator>= (StereoFloat a, StereoFloat b) noexcept { return { _mm_cmpge_ps (a.v, b.v) }; }
inline StereoMask operator|| (StereoMask a, StereoMask b) noexcept { return { _mm_or_ps (a.m, b.m) }; }

/** `whenTrue` where the mask holds, else `whenFalse`. */
inline StereoFloat select (StereoMask mask, StereoFloat whenTrue, StereoFloat whenFalse) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask.m, whenTrue.v), _mm_andnot_ps (mask.m, whenFalse.v));
}

inline StereoFloat abs (StereoFloat a) noexcept { return _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v); }
inline StereoFloat sqrt (StereoFloat a) noexcept { return _mm_sqrt_ps (a.v); }

/** juce::jmax (a, b): a < b ? b : a, also for signed zeros and NaN. */
inline StereoFloat jmax (StereoFloat a, StereoFloat b) noexcept { return _mm_max_ps (b.v, a.v); }
/** juce::jmin (a, b): b < a ? b : a. */
inline StereoFloat jmin (StereoFloat a, StereoFloat b) noexcept { return _mm_min_ps (b.v, a.v); }
/** juce::jlimit (low, high, x): x < low ? low : (high < x ? high : x). */
inline StereoFloat jlimit (StereoFloat low, StereoFloat high, StereoFloat x) noexcept
{
    return _mm_min_ps (high.v, _mm_max_ps (low.v, x.v));
}

/** std::fmax (a, b) for a `b` that is a number: b where a is NaN. */
inline StereoFloat fmax (StereoFloat a, StereoFloat b) noexcept { return _mm_max_ps (a.v, b.v); }

/** 0 where the value is NaN or infinite, the value elsewhere. */
inline StereoFloat finiteOrZero (StereoFloat a) noexcept
{
    const auto difference = _mm_sub_ps (a.v, a.v); // 0 for numbers, NaN otherwise
    return _mm_and_ps (_mm_cmpeq_ps (difference, difference), a.v);
}

/** JUCE's snap of filter outputs: values within 1e-8 of 0 (and NaN) become 0. */
inline StereoFloat snapToZero (StereoFloat a) noexcept
{
    // |a| > 1e-8 is false for the same values as (a < -1e-8 || a > 1e-8), NaN included.
    const auto keep = abs (a) > StereoFloat (1.0e-8f);
    return _mm_and_ps (keep.m, a.v);
}

/** The same crossfade as Qelvar::dsp::crossfade, with one shared amount. */
inline StereoFloat crossfade (StereoFloat from, StereoFloat to, float amount) noexcept
{
    if (amount == 0.0f)
        return from;
    if (amount == 1.0f)
        return to;
    return from + (to - from) * StereoFloat (amount);
}

//==============================================================================
// The same helpers for one channel, so that one template serves both.
inline float select (bool condition, float whenTrue, float whenFalse) noexcept { return condition ? whenTrue : whenFalse; }
inline float jmax (float a, float b) noexcept { return a < b ? b : a; }
inline float jmin (float a, float b) noexcept { return b < a ? b : a; }
inline float jlimit (float low, float high, float x) noexcept { return x < low ? low : (high < x ? high : x); }
} // namespace Qelvar::dsp
