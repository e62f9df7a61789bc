#pragma once

#include "engine/GainConversions.h"
#include "engine/NyquistLimit.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** A per-type voicing: one peak filter, given by frequency, Q and gain. */
struct PeakVoicing
{
    double frequencyHz;
    double q;
    float gainDb;

    /** Sets the peak filter on each of `filters` and clears their state. At rates
        too low for the frequency the peak sits just below Nyquist instead. */
    template <typename Filters>
    void applyTo (Filters& filters, double sampleRate) const noexcept
    {
        const auto coefficients = juce::IIRCoefficients::makePeakFilter (
            sampleRate, Qelvar::dsp::belowNyquist (frequencyHz, sampleRate), q, Qelvar::dsp::decibelsToGain (gainDb));
        for (auto* filter : filters)
        {
            filter->setCoefficients (coefficients);
            filter->reset();
        }
    }
};
