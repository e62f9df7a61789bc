#pragma once

#include "engine/CompressorType.h"

#include "engine/CachedValue.h"
#include "engine/OnePole.h"
#include "engine/StereoBiquad.h"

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
    void prepare (double sampleRate, float highPassHz, CompressorType type);

    /** The snap: the voicing of `type`, and the high-pass at `highPassHz` as it is,
        both with their state cleared. */
    void snap (float highPassHz, CompressorType type) noexcept;

    /** The type's voicing filter on both channels, state cleared. */
    void setSidechainVoicing (CompressorType type) noexcept;

    /** Once per call: the high-pass follows its (already skipped) frequency when it
        moved by more than 0.1 Hz. */
    void beginBlock (float highPassHz) noexcept;

    /** At the start of each control period: the RMS and fast-follower times take a
        period's worth of steps toward their targets from the release control. */
    void beginPeriod (int periodLength, float releaseMs, float releaseTargetMs) noexcept;

    /** One frame's readings of both lanes. */
    struct StereoReading
    {
        Qelvar::dsp::StereoFloat level, rms, rectified;
    };

    /** The detector's filters and levels in registers for a stretch of samples:
        both channels side by side (or one channel in the first lane). Hand the
        state back with finish. */
    class Runner
    {
    public:
        using StereoFloat = Qelvar::dsp::StereoFloat;

        /** Lane 0 runs `first`, lane 1 `second` (the same channel for a single one). */
        Runner (SidechainDetector& detector, int first, int second) noexcept;

        /** One frame: `sidechain` is the input after the input stages (for type 1
            already weighted by the previous sample's gain), `highPassOn` the smoothed
            switch, `drift` each lane's sidechain drift and `detector` the blend (1 = peak). */
        StereoReading process (StereoFloat sidechain, float highPassOn, StereoFloat drift, float detector,
                               bool followFast) noexcept
        {
            const auto highPassed = highPass.process (sidechain);
            sidechain = sidechain + (highPassed - sidechain) * StereoFloat (highPassOn);

            const auto v = voicing.process (sidechain) * drift;
            const auto rectified = Qelvar::dsp::abs (v);
            const auto squared = v * v;

            meanSquare1 = (meanSquare1 - squared) * rmsCoefficient + squared;
            meanSquare2 = (meanSquare2 - meanSquare1) * rmsCoefficient + meanSquare1 + StereoFloat (1.0e-20f);
            const auto rms = Qelvar::dsp::sqrt (meanSquare2);
            peak = (peak - rectified) * peakCoefficient + rectified;

            const StereoFloat zero (0.0f), largest (largestLevel), blend (detector);
            auto level = Qelvar::dsp::jlimit (zero, largest, StereoFloat (1.0f - detector) * rms + blend * peak);
            if (followFast)
            {
                fast = (fast - rectified) * fastCoefficient + rectified;
                level = Qelvar::dsp::jlimit (zero, largest, fast + (level - fast) * blend);
            }
            return { level, rms, rectified };
        }

        void finish (bool both) noexcept;

    private:
        SidechainDetector& owner;
        int firstChannel, secondChannel;
        StereoBiquad highPass, voicing;
        StereoFloat meanSquare1, meanSquare2, peak, fast;
        StereoFloat rmsCoefficient, peakCoefficient, fastCoefficient;
    };

    /** Once per call: clears the detector state when any of it is not finite. Returns true when it had to. */
    bool resetIfNonFinite() noexcept;

private:
    static constexpr float largestLevel = 10.0f;

    struct ChannelState
    {
        BiquadFilter highPass, voicing;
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
