/*
 * Derives the limiter's levels and release coefficient from the mode and sets up the two glides
 * that nextStep consumes sample by sample. Mode changes run setLimiterMode first, because the
 * release smoother takes its target from the coefficient computed there.
 */
#include "engine/SafetyLimiter.h"

#include <cmath>

namespace
{
constexpr double glideSeconds = 0.023;
constexpr double aggroReleaseSeconds = 0.01;
constexpr double safeReleaseSeconds = 0.15;
} // namespace

float SafetyLimiter::ceilingAmplitude() noexcept { return std::pow (10.0f, -0.0005f); }

float SafetyLimiter::clipAmplitude() noexcept { return std::pow (10.0f, -0.00015f); }

void SafetyLimiter::setLimiterMode (LimiterMode newMode) noexcept
{
    mode = newMode;
    const auto releaseSeconds = newMode == LimiterMode::aggro ? aggroReleaseSeconds : safeReleaseSeconds;
    // The share of the gain's distance to its target left after one sample: 10 ms at 44.1 kHz is
    // 441 samples, so exp (-1 / 441), about 0.9977.
    releaseCoefficient = (float) std::exp (-1.0 / (sampleRate * releaseSeconds));
    ceiling = ceilingAmplitude();
    clipLevel = clipAmplitude();
}

void SafetyLimiter::prepare (double newSampleRate, LimiterMode newMode) noexcept
{
    sampleRate = newSampleRate;
    onSmoother.reset (newSampleRate, glideSeconds);
    releaseSmoother.reset (newSampleRate, glideSeconds);
    snap (newMode);
}

void SafetyLimiter::snap (LimiterMode newMode) noexcept
{
    setLimiterMode (newMode);
    onSmoother.setCurrentAndTargetValue (onTargetFor (newMode));
    releaseSmoother.setCurrentAndTargetValue (releaseCoefficient);
    gains = { 1.0f, 1.0f };
}

void SafetyLimiter::changeMode (LimiterMode newMode) noexcept
{
    setLimiterMode (newMode);
    onSmoother.setTargetValue (onTargetFor (newMode));
    releaseSmoother.setTargetValue (releaseCoefficient);
}

bool SafetyLimiter::resetIfNonFinite() noexcept
{
    // A NaN gain would feed itself through the release recursion sample after sample, so both
    // channels restart at unity.
    if (std::isfinite (gains[0]) && std::isfinite (gains[1]))
        return false;
    gains = { 1.0f, 1.0f };
    return true;
}
