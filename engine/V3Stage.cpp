#include "engine/V3Stage.h"

#include <algorithm>
#include <cmath>

float saturateBiasedTanh (float x, float drive, float bias, float mix) noexcept
{
    const auto atBias = std::tanh (drive * bias);
    const auto slopeAtZero = std::max (drive * (1.0f - atBias * atBias), 0.05f);
    const auto y = (std::tanh (drive * (x + bias)) - atBias) / slopeAtZero;
    return x + (y - x) * mix;
}

// Built on the message thread with the engine, so the tables exist before audio runs.
V3Stage::V3Stage() noexcept
    : tables { &driftWavetables::get (0), &driftWavetables::get (1) }
{
}
