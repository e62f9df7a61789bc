#include "engine/V3Stage.h"


__m128 saturateBiasedTanh (__m128 x, __m128 drive, __m128 bias, float mix) noexcept
{
    using Qelvar::dsp::vectorTanh::Floats4;
    return (__m128) saturateBiasedTanhOf ((Floats4) x, (Floats4) drive, (Floats4) bias, mix);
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
