#pragma once

#include <cmath>

namespace Qelvar::dsp
{
/** One step of a one-pole follower: the state moves toward `target`, keeping
    `coefficient` of its distance. */
inline float onePoleStep (float state, float target, float coefficient) noexcept
{
    return (state - target) * coefficient + target;
}

/** The per-sample coefficient of a one-pole with a time constant of `seconds`. */
inline float secondsToCoefficient (double sampleRate, double seconds) noexcept
{
    return (float) std::exp (-1.0 / (seconds * sampleRate));
}

/** A per-sample coefficient applied over `numSamples` samples at once: state
    that is stepped once per call still follows its time constant in real time,
    whatever the host's block size (one sample gives the coefficient itself). */
inline float coefficientOverSamples (float perSampleCoefficient, int numSamples) noexcept
{
    return numSamples == 1 ? perSampleCoefficient : std::pow (perSampleCoefficient, (float) numSamples);
}
} // namespace Qelvar::dsp
