#pragma once

#include "engine/Crossfade.h"
#include "engine/StateVariableFilter.h"

#include <array>
#include <limits>

/** The output high-pass and low-pass of both channels. Both filters of a channel
    run on every sample, also when switched off, so that switching them in and
    out crossfades between two running signals. Cutoff changes cost a tan per
    filter and are skipped below 0.05 Hz. */
class OutputFilters
{
public:
    using StereoFloat = Qelvar::dsp::StereoFloat;

    /** Prepares the four filters for the sample rate at the given cutoffs, state cleared. */
    void prepare (double sampleRate, int maximumBlockSize, float highPassHz, float lowPassHz);

    /** Clears the filter state and applies the cutoffs at once. */
    void clearAndUpdate (float highPassHz, float lowPassHz) noexcept;

    /** Applies new cutoffs unless both moved by 0.05 Hz or less (or `force`). */
    void update (float highPassHz, float lowPassHz, bool force) noexcept;

    /** The coefficients and state of both filters as a value: a copy held in a local
        variable of a sample loop stays in registers. */
    struct Lanes
    {
        StateVariableFilter::Coefficients high, low;
        StereoFloat highState1, highState2, lowState1, lowState2;
        // A running sum of every filter output per channel: not finite as soon as one output was not.
        StereoFloat outputSum;

        /** One frame: the high-pass blended in by `highPassOn`, then the low-pass by
            `lowPassOn` (0 = off, 1 = fully on). */
        StereoFloat process (StereoFloat wet, float highPassOn, float lowPassOn) noexcept
        {
            using Type = StateVariableFilter::Type;
            const auto highOut = StateVariableFilter::process<Type::highPass> (wet, high, highState1, highState2);
            wet = Qelvar::dsp::crossfade (wet, highOut, highPassOn);
            const auto lowOut = StateVariableFilter::process<Type::lowPass> (wet, low, lowState1, lowState2);
            wet = Qelvar::dsp::crossfade (wet, lowOut, lowPassOn);
            outputSum += highOut + lowOut;
            return wet;
        }

        /** process with both filters switched off (0): they run on and pass `wet` as it is. */
        StereoFloat processSwitchedOff (StereoFloat wet) noexcept
        {
            using Type = StateVariableFilter::Type;
            const auto highOut = StateVariableFilter::process<Type::highPass> (wet, high, highState1, highState2);
            const auto lowOut = StateVariableFilter::process<Type::lowPass> (wet, low, lowState1, lowState2);
            outputSum += highOut + lowOut;
            return wet;
        }
    };

    /** Both filters switched off in one register: the high-pass in lanes 0 and 1, the
        low-pass in lanes 2 and 3, both taking the same frame (as they do while the
        high-pass is off). A copy held in a local variable stays in registers. */
    struct PairedLanes
    {
        explicit PairedLanes (const Lanes& lanes) noexcept
            : coefficients { pair (lanes.high.g, lanes.low.g), pair (lanes.high.h, lanes.low.h),
                             pair (lanes.high.gPlusR2, lanes.low.gPlusR2) },
              state1 (pair (lanes.highState1, lanes.lowState1)),
              state2 (pair (lanes.highState2, lanes.lowState2)),
              outputSum (lanes.outputSum)
        {
        }

        /** Lanes::processSwitchedOff, both filters in one step. */
        StereoFloat processSwitchedOff (StereoFloat wet) noexcept
        {
            const auto out = StateVariableFilter::step (wet, coefficients, state1, state2);
            // Each channel's high-pass output beside its low-pass output, then their sum.
            const auto highOut = out.highPass;
            const auto lowOut = StereoFloat (_mm_movehl_ps (out.lowPass.v, out.lowPass.v));
            outputSum += highOut + lowOut;
            return wet;
        }

        /** The state back into `lanes`. */
        void storeInto (Lanes& lanes) const noexcept
        {
            lanes.highState1 = _mm_movelh_ps (state1.v, state1.v);
            lanes.highState2 = _mm_movelh_ps (state2.v, state2.v);
            lanes.lowState1 = _mm_movehl_ps (state1.v, state1.v);
            lanes.lowState2 = _mm_movehl_ps (state2.v, state2.v);
            lanes.outputSum = outputSum;
        }

        StateVariableFilter::Coefficients coefficients;
        StereoFloat state1, state2, outputSum;

    private:
        static StereoFloat pair (StereoFloat first, StereoFloat second) noexcept { return _mm_movelh_ps (first.v, second.v); }
    };

    /** The filters in registers for a stretch of samples, both channels side by
        side. After a cutoff update the runner must reload the coefficients. */
    class Runner
    {
    public:
        explicit Runner (OutputFilters& filters) noexcept
            : lanes { {}, {}, filters.highPass.s1, filters.highPass.s2, filters.lowPass.s1, filters.lowPass.s2, filters.outputSum },
              owner (filters)
        {
            reloadCoefficients();
        }

        void reloadCoefficients() noexcept
        {
            lanes.high = owner.highPass.coefficients();
            lanes.low = owner.lowPass.coefficients();
        }

        StereoFloat process (StereoFloat wet, float highPassOn, float lowPassOn) noexcept
        {
            return lanes.process (wet, highPassOn, lowPassOn);
        }

        /** The state back into the filters, lane by lane. */
        void finish (bool left, bool right) noexcept;

        /** The coefficients and state; a sample loop may work on a copy and put it back. */
        Lanes lanes;

    private:
        OutputFilters& owner;
    };

    /** Once per block: clears the filters when any output since the last check was
        not finite. Returns true when it had to. */
    bool resetIfNonFinite() noexcept;

    int refreshCounter = 0;

private:
    void clear() noexcept;

    StateVariableFilter highPass, lowPass;
    // A running sum of every filter output per channel: not finite as soon as one output was not.
    StereoFloat outputSum;
    double sampleRate = 0.0;
    float lastHighPassHz = std::numeric_limits<float>::quiet_NaN();
    float lastLowPassHz = std::numeric_limits<float>::quiet_NaN();
};
