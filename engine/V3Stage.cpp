#include "engine/V3Stage.h"


float saturateBiasedTanh (float x, float drive, float bias, float mix) noexcept
{
    using Qelvar::dsp::vectorTanh::Floats4;
    const auto lanes = saturateBiasedTanhOf ((Floats4) _mm_set1_ps (x), (Floats4) _mm_set1_ps (drive),
                                             (Floats4) _mm_set1_ps (bias), mix);
    return lanes[0];
}

// Built on the message thread with the engine, so the tables exist before audio runs.
V3Stage::V3Stage() noexcept
    : tables { &driftWavetables::get (0), &driftWavetables::get (1) }
{
}
