#pragma once

#include <algorithm>
#include <cmath>

/** The clock of the statistics that steer the program-dependent release and the
    automatic gain: periods of a fixed duration (512 samples at 48 kHz, scaled
    with the sample rate), counted across calls and split within long ones, so
    that what the material teaches these stages does not depend on the host's
    block size. */
class ControlPeriods
{
public:
    static constexpr double secondsPerPeriod = 512.0 / 48000.0;

    void prepare (double sampleRate) noexcept
    {
        periodLength = std::max (1, (int) std::lround (secondsPerPeriod * sampleRate));
        restart();
    }

    /** A new period starts with the next sample. */
    void restart() noexcept { remaining = 0; }

    int length() const noexcept { return periodLength; }

    /** True when a period starts with the next sample: the caller then closes the
        previous one and calls `begin`. */
    bool startsNow() const noexcept { return remaining == 0; }
    void begin() noexcept { remaining = periodLength; }

    /** How many of the next `numSamples` samples belong to the current period. */
    int samplesInPeriod (int numSamples) const noexcept { return std::min (numSamples, remaining); }

    /** How many of the `numSamples` samples that follow the next `taken` ones (at most
        `samplesInPeriod`) belong to one period: the rest of this one, or the next one. */
    int samplesInPeriodAfter (int taken, int numSamples) const noexcept
    {
        const auto left = remaining - taken;
        return std::min (numSamples, left > 0 ? left : periodLength);
    }

    /** `numSamples` samples of the current period have run (at most `samplesInPeriod`). */
    void advance (int numSamples) noexcept { remaining -= numSamples; }

private:
    int periodLength = 512;
    int remaining = 0;
};
