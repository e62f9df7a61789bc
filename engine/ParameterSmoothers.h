#pragma once

#include "engine/EngineParameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The values the parameter smoothers head for, derived from one read of the
    parameters (gains already converted, cutoffs already limited). */
struct SmoothingTargets
{
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float thresholdDb = defaultOf (EngineParameter::threshold);
    float releaseMs = defaultOf (EngineParameter::releaseMs);
    float mix = defaultOf (EngineParameter::mix);
    float sidechainHpfHz = 10.0f;
    float sidechainHpfOn = 0.0f;
    bool outputHpfEnabled = false;
    bool outputLpfEnabled = false;
    float outputHpfCutoff = 10.0f;
    float outputLpfCutoff = 20000.0f;
    float depthDb = defaultOf (EngineParameter::depth);
    float toneDb = defaultOf (EngineParameter::tilt);
    float clarityDb = defaultOf (EngineParameter::clarity);
    float detector = 1.0f;
    float kneeHardness = 1.0f;
    float transformer = 1.0f;
    float detail = defaultOf (EngineParameter::detail);
    float drive = defaultOf (EngineParameter::drive);
    float bypass = 1.0f;
};

/** Every smoother that follows a parameter, with its ramp time. */
struct ParameterSmoothers
{
public:
    using Linear = juce::SmoothedValue<float>;
    using Multiplicative = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative>;

    Multiplicative inputGain, outputGain;
    Linear threshold, release, mix;
    Linear sidechainHpfFrequency, sidechainHpfOn;
    Linear outputHpfCutoff, outputLpfCutoff, outputHpfOn, outputLpfOn;
    Linear depth, tone, clarity;
    Linear detector, kneeHardness, transformer, detail, drive;
    Linear bypass;

    /** Gives every smoother its ramp length at the sample rate. */
    void setRamps (double sampleRate) noexcept;

    /** Every smoother jumps to its target, without a ramp. */
    void jumpTo (const SmoothingTargets& targets) noexcept;

    /** The once-per-call retargeting; a target a smoother already has leaves its
        ramp running. The output filter cutoffs follow only while their filter is on. */
    void retarget (const SmoothingTargets& targets) noexcept;

private:
    /** Every smoother with its target, except the output filter cutoffs and the
        bypass, which follow rules of their own. */
    template <typename Apply>
    void forEachFollower (const SmoothingTargets& targets, Apply&& apply) noexcept;
};

/** Moving, or away from zero: the rule by which a stage runs or rests. */
template <typename Smoother>
bool isActive (const Smoother& smoother, float threshold) noexcept
{
    return smoother.isSmoothing() || smoother.getCurrentValue() > threshold || smoother.getTargetValue() > threshold;
}

/** The next value while the smoother moves, else its resting value. */
template <typename Smoother>
float nextIfMoving (Smoother& smoother) noexcept
{
    return smoother.isSmoothing() ? smoother.getNextValue() : smoother.getCurrentValue();
}
