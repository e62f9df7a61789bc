#pragma once

#include "engine/Crossfade.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The output high-pass and low-pass of both channels. Both filters of a channel
    run on every sample, also when switched off, so that switching them in and
    out crossfades between two running signals. Cutoff changes cost a tan per
    filter and are skipped below 0.05 Hz. */
class OutputFilters
{
public:
    /** Prepares the four filters for the sample rate at the given cutoffs, state cleared. */
    void prepare (double sampleRate, int maximumBlockSize, float highPassHz, float lowPassHz);

    /** Clears the filter state and applies the cutoffs at once. */
    void clearAndUpdate (float highPassHz, float lowPassHz) noexcept;

    /** Applies new cutoffs unless both moved by 0.05 Hz or less (or `force`). */
    void update (float highPassHz, float lowPassHz, bool force) noexcept;

    /** One sample of one channel: the high-pass blended in by `highPassOn`, then
        the low-pass by `lowPassOn` (0 = off, 1 = fully on). */
    float process (int channel, float wet, float highPassOn, float lowPassOn) noexcept
    {
        const auto high = highPass[(size_t) channel].processSample (0, wet);
        wet = Qelvar::dsp::crossfade (wet, high, highPassOn);
        const auto low = lowPass[(size_t) channel].processSample (0, wet);
        wet = Qelvar::dsp::crossfade (wet, low, lowPassOn);
        outputSum[(size_t) channel] += high + low;
        return wet;
    }

    /** Once per block: clears the filters when any output since the last check was
        not finite. Returns true when it had to. */
    bool resetIfNonFinite() noexcept;

    int refreshCounter = 0;

private:
    using Filter = juce::dsp::StateVariableTPTFilter<float>;

    void clear() noexcept;

    std::array<Filter, 2> highPass, lowPass;
    // A running sum of every filter output: not finite as soon as one output was not.
    std::array<float, 2> outputSum {};
    double sampleRate = 0.0;
    float lastHighPassHz = std::numeric_limits<float>::quiet_NaN();
    float lastLowPassHz = std::numeric_limits<float>::quiet_NaN();
};
