#pragma once

#include "engine/StereoFloat.h"

#include <juce_core/juce_core.h>

#include <cmath>

/** The topology-preserving state-variable filter of juce::dsp::StateVariableTPTFilter
    for two channels that share one cutoff: the same coefficient formulas (in the
    same precision) and the same per-sample arithmetic, with the state of both
    channels in one register while a block runs. */
class StateVariableFilter
{
public:
    using StereoFloat = Qelvar::dsp::StereoFloat;

    enum class Type
    {
        lowPass,
        highPass
    };

    /** The filter's coefficients as the state-variable form uses them. */
    struct Coefficients
    {
        StereoFloat g, h, gPlusR2;
    };

    void prepare (double newSampleRate, Type newType) noexcept
    {
        sampleRate = newSampleRate;
        type = newType;
        update();
    }

    void setResonance (float newResonance) noexcept
    {
        resonance = newResonance;
        update();
    }

    void setCutoffFrequency (float hz) noexcept
    {
        cutoff = hz;
        update();
    }

    float getCutoffFrequency() const noexcept { return cutoff; }

    void reset() noexcept { s1 = s2 = StereoFloat (0.0f); }

    Coefficients coefficients() const noexcept { return { g, h, g + r2 }; }

    /** A frame's high-pass and low-pass outputs of one step. */
    struct Outputs
    {
        StereoFloat highPass, lowPass;
    };

    /** One frame through the filter with `state` (s1, s2) held by the caller: both outputs. */
    static Outputs step (StereoFloat x, const Coefficients& c, StereoFloat& state1, StereoFloat& state2) noexcept
    {
        const auto highPass = c.h * (x - state1 * c.gPlusR2 - state2);
        const auto bandPass = highPass * c.g + state1;
        state1 = highPass * c.g + bandPass;
        const auto lowPass = bandPass * c.g + state2;
        state2 = bandPass * c.g + lowPass;
        return { highPass, lowPass };
    }

    /** One frame through the filter with `state` (s1, s2) held by the caller. */
    template <Type kind>
    static StereoFloat process (StereoFloat x, const Coefficients& c, StereoFloat& state1, StereoFloat& state2) noexcept
    {
        const auto out = step (x, c, state1, state2);
        return kind == Type::highPass ? out.highPass : out.lowPass;
    }

    Type getType() const noexcept { return type; }

    /** The state of both channels (lane 0 left, lane 1 right). */
    StereoFloat s1, s2;

private:
    void update() noexcept
    {
        const auto gain = (float) std::tan (juce::MathConstants<double>::pi * (double) cutoff / sampleRate);
        r2 = StereoFloat ((float) (1.0 / (double) resonance));
        const auto r2Scalar = (float) (1.0 / (double) resonance);
        g = StereoFloat (gain);
        h = StereoFloat ((float) (1.0 / (1.0 + (double) (r2Scalar * gain) + (double) (gain * gain))));
    }

    double sampleRate = 44100.0;
    Type type = Type::lowPass;
    float cutoff = 1000.0f;
    float resonance = 0.70710678f;
    StereoFloat g, h, r2;
};
