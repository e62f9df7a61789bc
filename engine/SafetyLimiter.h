#pragma once

#include "engine/Crossfade.h"
#include "engine/EngineParameters.h"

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

    Step nextStep() noexcept;

    float process (int channel, float sample, const Step& step) noexcept
    {
        auto& gain = gains[(size_t) channel];
        const auto level = std::abs (sample);
        const auto target = level > ceiling ? ceiling / level : 1.0f;
        gain = gain > target ? target : target + (gain - target) * step.releaseCoefficient;
        const auto limited = juce::jlimit (-clipLevel, clipLevel, gain * sample);
        return Qelvar::dsp::crossfade (sample, limited, step.on);
    }

    /** Once per block: limiter gains back to 1 when one is not finite. */
    bool resetIfNonFinite() noexcept;

    static float ceilingAmplitude() noexcept;
    static float clipAmplitude() noexcept;

private:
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
