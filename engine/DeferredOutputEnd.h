#pragma once

#include "engine/OutputFilters.h"
#include "engine/SafetyLimiter.h"
#include "engine/SignalGuards.h"
#include "engine/StereoFloat.h"

/** The output end of a mono call at rest with its filters off, all wet and not
    bypassed, run one stretch behind the main loop: a stretch's frames wait in the
    output buffer until a later stretch's loop takes them, one beside each of its own
    frames, so that the output filters' recurrence overlaps that loop's recurrence.
    Each frame is formed exactly as the output end at rest forms it. */
class DeferredOutputEnd
{
public:
    using StereoFloat = Qelvar::dsp::StereoFloat;

    /** The waiting frames with the filters and limiter in registers while a loop takes them. */
    struct Frames
    {
        OutputFilters::PairedLanes filters;
        SafetyLimiter::Lanes limiting;
        SafetyLimiter::Step step;
        StereoFloat outputGain, peak;
        float* wet;
        int count;

        /** Frame `i` of the waiting ones; the caller keeps i < count. */
        void take (int i) noexcept
        {
            auto sample = filters.processSwitchedOff (StereoFloat::load (wet, wet, i)) * outputGain;
            if (! (step.engaged && step.on == 1.0f && passesUnlimited (sample)))
            {
                if (step.engaged)
                    sample = step.on == 1.0f ? limiting.limited (sample, step) : limiting.process (sample, step);
                sample = Qelvar::dsp::finiteOrZero (sample);
            }
            sample.storeFrame<false> (wet, wet, i);
            peak = Qelvar::dsp::jmax (peak, Qelvar::dsp::abs (sample));
        }

        /** Whether the fully engaged limiter leaves the (left) sample as it is: its gain
            rests at exactly 1 and the sample lies at or below the ceiling (so it is a
            number, and below the clip level). Then the gain stays 1 and the limited
            sample is the sample itself, and it is finite. */
        bool passesUnlimited (StereoFloat sample) const noexcept
        {
            const auto belowCeiling = _mm_cmple_ss (Qelvar::dsp::abs (sample).v, limiting.ceiling.v);
            const auto atUnity = _mm_cmpeq_ss (limiting.gain.v, _mm_set_ss (1.0f));
            return _mm_cvtsi128_si32 (_mm_castps_si128 (_mm_and_ps (belowCeiling, atUnity))) != 0;
        }

        /** Frame `i`, if it is one of the waiting ones: for a loop of another length that takes them beside its own. */
        void takeIfWaiting (int i) noexcept
        {
            if (i < count)
                take (i);
        }

        /** The waiting frames from `start` on. */
        void takeFrom (int start) noexcept
        {
            for (int i = start; i < count; ++i)
                take (i);
        }
    };

    /** Starts a call: the filters, limiter step and output gain it rests at. */
    void begin (const OutputFilters::Lanes& filterLanes, const SafetyLimiter::Lanes& limiterLanes,
                const SafetyLimiter::Step& limiterStep, float gain) noexcept
    {
        filters = filterLanes;
        limiting = limiterLanes;
        step = limiterStep;
        outputGain = gain;
        peak = StereoFloat (0.0f);
        wet = nullptr;
        count = 0;
        active = true;
    }

    /** The waiting frames, to be taken and handed back to close(). */
    Frames open() const noexcept
    {
        return { OutputFilters::PairedLanes (filters), limiting, step, StereoFloat (outputGain), peak, wet, count };
    }

    /** Takes back the state of `frames`, all of them taken: none waits any more. */
    void close (const Frames& frames) noexcept
    {
        frames.filters.storeInto (filters);
        limiting = frames.limiting;
        peak = frames.peak;
        wet = nullptr;
        count = 0;
    }

    /** Takes every waiting frame. */
    void flush() noexcept
    {
        auto frames = open();
        frames.takeFrom (0);
        close (frames);
    }

    /** Lets the `numSamples` frames at `next` wait, while the output end is deferred. */
    void wait (float* next, int numSamples) noexcept
    {
        wet = next;
        count = active ? numSamples : 0;
    }

    bool hasWaitingFrames() const noexcept { return active && count > 0; }

    bool active = false;
    OutputFilters::Lanes filters {};
    SafetyLimiter::Lanes limiting {};
    SafetyLimiter::Step step;
    float outputGain = 1.0f;
    StereoFloat peak;
    float* wet = nullptr;
    int count = 0;
};
