#pragma once

#include "engine/CachedValue.h"
#include "engine/DetectorReading.h"
#include "engine/OnePole.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>

/** The sidechain of both channels and its detector: a switchable high-pass, a
    per-type voicing filter, then an RMS and a "peak" measurement (a 2 ms average
    of the rectified sidechain) blended by the detector control. Type 3 in
    program-dependent mode follows a 1 ... 3 ms average instead of the RMS value. */
class SidechainDetector
{
public:
    /** High-pass at `highPassHz` (held to 20 ... 20000 Hz) with the state cleared,
        the voicing of `type`, detector state and time constants reset. */
    void prepare (double sampleRate, float highPassHz, int type);

    /** The snap: the voicing of `type`, and the high-pass at `highPassHz` as it is,
        both with their state cleared. */
    void snap (float highPassHz, int type) noexcept;

    /** The type's voicing filter on both channels, state cleared. */
    void setSidechainVoicing (int type) noexcept;

    /** Once per call: the high-pass follows its (already skipped) frequency when it
        moved by more than 0.1 Hz; the RMS and fast-follower times take a call's
        worth of steps toward their targets from the release control. */
    void beginBlock (int numSamples, float highPassHz, float releaseMs, float releaseTargetMs) noexcept;

    /** One sample of one channel: `sidechain` is the input after the input stages
        (for type 1 already weighted by the previous sample's gain), `highPassOn`
        the smoothed switch, `drift` the channel's sidechain drift and `detector`
        the blend (1 = peak). */
    DetectorReading process (int channel, float sidechain, float highPassOn, float drift, float detector,
                             bool followFast) noexcept
    {
        auto& state = channels[(size_t) channel];
        const auto highPassed = state.highPass.processSingleSampleRaw (sidechain);
        sidechain += (highPassed - sidechain) * highPassOn;

        const auto v = state.voicing.processSingleSampleRaw (sidechain) * drift;
        const auto rectified = std::abs (v);
        const auto squared = v * v;

        state.meanSquare1 = Qelvar::dsp::onePoleStep (state.meanSquare1, squared, rmsCoefficient);
        state.meanSquare2 = Qelvar::dsp::onePoleStep (state.meanSquare2, state.meanSquare1, rmsCoefficient) + 1.0e-20f;
        const auto rms = std::sqrt (state.meanSquare2);
        state.peak = Qelvar::dsp::onePoleStep (state.peak, rectified, peakCoefficient);

        auto level = juce::jlimit (0.0f, largestLevel, (1.0f - detector) * rms + detector * state.peak);
        if (followFast)
        {
            state.fast = Qelvar::dsp::onePoleStep (state.fast, rectified, fastCoefficient);
            level = juce::jlimit (0.0f, largestLevel, state.fast + (level - state.fast) * detector);
        }
        return { level, rms, rectified };
    }

    /** Once per call: clears the detector state when any of it is not finite. Returns true when it had to. */
    bool resetIfNonFinite() noexcept;

private:
    static constexpr float largestLevel = 10.0f;

    struct ChannelState
    {
        juce::IIRFilter highPass, voicing;
        float meanSquare1 = 0.0f;
        float meanSquare2 = 0.0f;
        float peak = 0.0f;
        float fast = 0.0f;
    };

    void setHighPass (float frequencyHz, bool clearState) noexcept;
    void clearLevels() noexcept;

    double sampleRate = 44100.0;
    std::array<ChannelState, 2> channels;
    float lastHighPassHz = 0.0f;

    float rmsMs = 12.0f;
    float fastMs = 3.0f;
    float rmsCoefficient = 0.0f;
    float fastCoefficient = 0.0f;
    Qelvar::dsp::CachedValue rmsCoefficientMemo, fastCoefficientMemo;

    float peakCoefficient = 0.0f;       // 2 ms
    float rmsTimeSmoothing = 0.0f;      // 12 ms per sample
    float fastTimeSmoothing = 0.0f;     // 8 ms per sample
};
