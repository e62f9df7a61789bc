/*
 * Rounds each incoming cutoff value to whole Hz before testing it, so the stored setting, the
 * on/off answer and the cutoff in use agree at the edges of the range. A value of 9.5 becomes 10
 * and counts as on for the high-pass, while 9.4 becomes 9 and counts as off.
 */
#include "engine/OutputFilterValues.h"

#include "engine/NyquistLimit.h"
#include "parameters/ParameterIds.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float lowestCutoffHz = 10.0f;
constexpr float highestCutoffHz = 20000.0f;
} // namespace

float normaliseOutputHpfValue (float value) noexcept
{
    const auto r = std::round (value);
    return r < lowestCutoffHz ? ParameterIds::outputHpfOff : std::min (r, highestCutoffHz);
}

float normaliseOutputLpfValue (float value) noexcept
{
    const auto r = std::round (value);
    if (r > highestCutoffHz)
        return ParameterIds::outputLpfOff;
    return std::max (r, lowestCutoffHz);
}

bool isOutputHpfOn (float value) noexcept { return std::round (value) >= lowestCutoffHz; }

bool isOutputLpfOn (float value) noexcept { return std::round (value) <= highestCutoffHz; }

float outputHpfCutoff (float value) noexcept
{
    return std::clamp (std::round (value), lowestCutoffHz, highestCutoffHz);
}

float outputLpfCutoff (float value, double sampleRate) noexcept
{
    const auto r = std::round (value);
    const auto cutoff = r > highestCutoffHz ? highestCutoffHz : std::clamp (r, lowestCutoffHz, highestCutoffHz);
    // An off value still yields a cutoff, here 20000 Hz, and the sample rate limit comes last, so
    // it wins.
    return std::min (highestOutputFilterCutoff (sampleRate), cutoff);
}

float highestOutputFilterCutoff (double sampleRate) noexcept
{
    return (float) (Qelvar::dsp::highestDesignFrequencyPerSampleRate * sampleRate);
}
