#include "engine/V3Stage.h"

#include "engine/VectorTanh.h"

__m128 saturateBiasedTanh (__m128 x, __m128 drive, __m128 bias, float mix) noexcept
{
    namespace vt = Qelvar::dsp::vectorTanh;
    // The value at the bias point is small (|drive x bias| stays near 0.001): the short path serves it.
    const auto atBias = vt::tanhOfSmall (_mm_mul_ps (drive, bias));
    const auto atSample = vt::tanh (_mm_mul_ps (drive, _mm_add_ps (x, bias)));

    // std::max (drive (1 - tanh^2), 0.05)
    const auto slope = _mm_mul_ps (drive, _mm_sub_ps (_mm_set1_ps (1.0f), _mm_mul_ps (atBias, atBias)));
    const auto slopeAtZero = _mm_max_ps (_mm_set1_ps (0.05f), slope);
    const auto y = _mm_div_ps (_mm_sub_ps (atSample, atBias), slopeAtZero);
    return _mm_add_ps (x, _mm_mul_ps (_mm_sub_ps (y, x), _mm_set1_ps (mix)));
}

float saturateBiasedTanh (float x, float drive, float bias, float mix) noexcept
{
    return _mm_cvtss_f32 (saturateBiasedTanh (_mm_set1_ps (x), _mm_set1_ps (drive), _mm_set1_ps (bias), mix));
}

// Built on the message thread with the engine, so the tables exist before audio runs.
V3Stage::V3Stage() noexcept
    : tables { &driftWavetables::get (0), &driftWavetables::get (1) }
{
}
