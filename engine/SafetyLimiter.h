#pragma once

#include "engine/Crossfade.h"
#include "engine/EngineParameters.h"
#include "engine/StereoFloat.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The safety limiter at the end of the chain: instant attack to a -0.01 dB
    ceiling, a release of 150 ms (Safe) or 10 ms (Aggro), and a hard clip at
    -0.003 dB for whatever the gain lets through. Switching it in or out, or
    between strengths, glides over 23 ms. */
class SafetyLimiter
{
public:
    /** This sample's blend and release coefficient; `engaged` is false while the
        limiter is fully off and leaves the signal untouched. */
    struct Step
    {
        bool engaged = false;
        float on = 0.0f;
        float releaseCoefficient = 0.0f;
    };

    void prepare (double sampleRate, LimiterMode mode) noexcept;

    /** Jumps to `mode` without glides; limiter gains back to 1. */
    void snap (LimiterMode mode) noexcept;

    /** Glides to a new strength (or in or out). */
    void changeMode (LimiterMode mode) noexcept;

    LimiterMode getMode() const noexcept { return mode; }

    /** True while neither glide moves: every sample gets the same step. */
    bool rests() const noexcept { return ! onSmoother.isSmoothing() && ! releaseSmoother.isSmoothing(); }

    Step nextStep() noexcept
    {
        if (onSmoother.getCurrentValue() <= offThreshold && onSmoother.getTargetValue() <= offThreshold)
        {
            onSmoother.getNextValue();
            if (releaseSmoother.isSmoothing())
                releaseSmoother.getNextValue();
            gains = { 1.0f, 1.0f };
            return {};
        }

        Step step;
        step.engaged = true;
        step.on = onSmoother.getNextValue();
        step.releaseCoefficient = releaseSmoother.isSmoothing() ? releaseSmoother.getNextValue()
                                                                : releaseSmoother.getCurrentValue();
        return step;
    }

    /** The limiter gains of both channels and its levels as a value: a copy held in a
        local variable of a sample loop stays in registers. */
    struct Lanes
    {
        using StereoFloat = Qelvar::dsp::StereoFloat;

        StereoFloat gain, ceiling, clip;

        /** One frame with an engaged step. */
        StereoFloat process (StereoFloat sample, const Step& step) noexcept
        {
            return Qelvar::dsp::crossfade (sample, limited (sample, step), step.on);
        }

        /** The limited frame alone: process when the step is fully on. */
        StereoFloat limited (StereoFloat sample, const Step& step) noexcept
        {
            namespace q = Qelvar::dsp;
            const auto level = q::abs (sample);
            const auto target = q::select (level > ceiling, ceiling / level, StereoFloat (1.0f));
            gain = q::select (gain > target, target, target + (gain - target) * StereoFloat (step.releaseCoefficient));
            return q::jlimit (-clip, clip, gain * sample);
        }
    };

    /** The limiter gains of both channels in a register for a stretch of samples. */
    class Runner
    {
    public:
        using StereoFloat = Qelvar::dsp::StereoFloat;

        explicit Runner (SafetyLimiter& limiter) noexcept
            : lanes { { limiter.gains[0], limiter.gains[1] }, StereoFloat (limiter.ceiling), StereoFloat (limiter.clipLevel) },
              owner (limiter)
        {
        }

        /** This sample's step: a disengaged one has set the limiter gains to 1. */
        Step nextStep() noexcept
        {
            const auto step = owner.nextStep();
            if (! step.engaged)
                lanes.gain = StereoFloat (1.0f);
            return step;
        }

        /** One frame with an engaged step. */
        StereoFloat process (StereoFloat sample, const Step& step) noexcept { return lanes.process (sample, step); }

        /** The gains back into the limiter, channel by channel. */
        void finish (bool left, bool right) noexcept
        {
            if (left)
                owner.gains[0] = lanes.gain.left();
            if (right)
                owner.gains[1] = lanes.gain.right();
        }

        /** The gains and levels; a sample loop may work on a copy and put it back. */
        Lanes lanes;

    private:
        SafetyLimiter& owner;
    };

    /** Once per block: limiter gains back to 1 when one is not finite. */
    bool resetIfNonFinite() noexcept;

    static float ceilingAmplitude() noexcept;
    static float clipAmplitude() noexcept;

private:
    static constexpr float offThreshold = 1.0e-6f;

    void setLimiterMode (LimiterMode newMode) noexcept;
    static float onTargetFor (LimiterMode mode) noexcept { return mode == LimiterMode::off ? 0.0f : 1.0f; }

    double sampleRate = 44100.0;
    LimiterMode mode = LimiterMode::safe;
    float ceiling = 1.0f;
    float clipLevel = 1.0f;
    float releaseCoefficient = 0.0f;
    std::array<float, 2> gains { 1.0f, 1.0f };
    juce::SmoothedValue<float> onSmoother, releaseSmoother;
};
