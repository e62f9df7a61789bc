#pragma once

#include <algorithm>

namespace Qelvar::dsp
{
/** The highest frequency any filter of the engine is designed at, as a share of
    the sample rate: safely below Nyquist, where a biquad would turn unstable. */
inline constexpr double highestDesignFrequencyPerSampleRate = 0.49;

/** `frequencyHz`, or the highest design frequency when the rate cannot hold it. */
inline double belowNyquist (double frequencyHz, double sampleRate) noexcept
{
    return std::min (frequencyHz, highestDesignFrequencyPerSampleRate * sampleRate);
}
} // namespace Qelvar::dsp
