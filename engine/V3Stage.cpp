#include "engine/V3Stage.h"

#include "engine/VectorTanh.h"

using Qelvar::dsp::StereoFloat;

StereoFloat saturateBiasedTanh (StereoFloat x, StereoFloat drive, StereoFloat bias, float mix) noexcept
{
    // A frame's four tanh in one register: each channel's at the bias and at the sample.
    const auto atBiasArgument = drive * bias;
    const auto atSampleArgument = drive * (x + bias);
    const auto t = Qelvar::dsp::vectorTanh::tanh (_mm_movelh_ps (atBiasArgument.v, atSampleArgument.v));
    const StereoFloat atBias = _mm_movelh_ps (t, t);
    const StereoFloat atSample = _mm_movehl_ps (t, t);

    // std::max (slope, 0.05)
    const auto slopeAtZero = Qelvar::dsp::jmax (drive * (StereoFloat (1.0f) - atBias * atBias), StereoFloat (0.05f));
    const auto y = (atSample - atBias) / slopeAtZero;
    return x + (y - x) * StereoFloat (mix);
}

float saturateBiasedTanh (float x, float drive, float bias, float mix) noexcept
{
    return saturateBiasedTanh (StereoFloat (x), StereoFloat (drive), StereoFloat (bias), mix).left();
}

// Built on the message thread with the engine, so the tables exist before audio runs.
V3Stage::V3Stage() noexcept
    : tables { &driftWavetables::get (0), &driftWavetables::get (1) }
{
}
