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

        /** Lane 0 runs `first`, lane 1 `second` (the same channel for a single one).
            Defined here, with finish: a runner whose address never leaves the sample
            loop's function keeps its state in registers. */
        Runner (SidechainDetector& detector, int first, int second) noexcept
            : owner (detector),
              firstChannel (first),
              secondChannel (second),
              highPass (detector.channels[(size_t) first].highPass, detector.channels[(size_t) second].highPass),
              voicing (detector.channels[(size_t) first].voicing, detector.channels[(size_t) second].voicing),
              filters { highPass.section, voicing.section }
        {
            const auto& a = detector.channels[(size_t) first];
            const auto& b = detector.channels[(size_t) second];
            levels.meanSquare1 = { a.meanSquare1, b.meanSquare1 };
            levels.meanSquare2 = { a.meanSquare2, b.meanSquare2 };
            levels.peak = { a.peak, b.peak };
            levels.fast = { a.fast, b.fast };
            levels.rmsCoefficient = StereoFloat (detector.rmsCoefficient);
            levels.peakCoefficient = StereoFloat (detector.peakCoefficient);
            levels.fastCoefficient = StereoFloat (detector.fastCoefficient);
        }

        /** One frame: `sidechain` is the input after the input stages (for type 1
            already weighted by the previous sample's gain), `highPassOn` the smoothed
            switch, `drift` each lane's sidechain drift and `detector` the blend (1 = peak). */
        StereoReading process (StereoFloat sidechain, float highPassOn, StereoFloat drift, float detector,
                               bool followFast) noexcept
        {
            const Blend blend { StereoFloat (highPassOn), drift, StereoFloat (1.0f - detector), StereoFloat (detector) };
            return followFast ? step<true> (filters, levels, blend, sidechain) : step<false> (filters, levels, blend, sidechain);
        }

        /** A stretch of frames whose controls rest: the same as process frame by frame,
            with the filters and levels in local variables, which the compiler keeps in
            registers (the runner's own fields it keeps in memory). */
        void processStretch (const StereoFloat* sidechain, StereoFloat* level, StereoFloat* rms, StereoFloat* rectified,
                             int numSamples, float highPassOn, StereoFloat drift, float detector, bool followFast) noexcept
        {
            processStretch (sidechain, level, rms, rectified, numSamples, highPassOn, drift, detector, followFast,
                            [] (int, StereoFloat) {});
        }

        /** processStretch that hands each frame's level to `onLevel` (frame index, level) as
            soon as it is known: a stage that waits on it sample by sample runs in the same
            loop, and the processor works on the detector's frames while that stage waits. */
        template <typename OnLevel>
        void processStretch (const StereoFloat* sidechain, StereoFloat* level, StereoFloat* rms, StereoFloat* rectified,
                             int numSamples, float highPassOn, StereoFloat drift, float detector, bool followFast,
                             OnLevel&& onLevel) noexcept
        {
            if (followFast)
                processStretchOf<true, true> (sidechain, level, rms, rectified, numSamples, highPassOn, drift, detector, onLevel);
            else
                processStretchOf<false, true> (sidechain, level, rms, rectified, numSamples, highPassOn, drift, detector, onLevel);
        }

        /** processStretch for a stage that waits on each level with a branch of its own and
            needs none of the readings afterwards: the detector runs `levelLead` frames
            ahead of it, its levels waiting in `level`, so that when that stage's branch
            goes the unexpected way the detector's frames already under way (earlier in
            the loop's order) are not thrown away with it. */
        template <typename OnLevel>
        void processLevels (const StereoFloat* sidechain, StereoFloat* level, int numSamples, float highPassOn,
                            StereoFloat drift, float detector, bool followFast, OnLevel&& onLevel) noexcept
        {
            if (followFast)
                processStretchOf<true, false> (sidechain, level, nullptr, nullptr, numSamples, highPassOn, drift, detector, onLevel);
            else
                processStretchOf<false, false> (sidechain, level, nullptr, nullptr, numSamples, highPassOn, drift, detector, onLevel);
        }

        void finish (bool both) noexcept
        {
            highPass.section = filters.highPass;
            voicing.section = filters.voicing;
            highPass.store (both);
            voicing.store (both);
            auto& a = owner.channels[(size_t) firstChannel];
            a.meanSquare1 = levels.meanSquare1.left();
            a.meanSquare2 = levels.meanSquare2.left();
            a.peak = levels.peak.left();
            a.fast = levels.fast.left();
            if (both)
            {
                auto& b = owner.channels[(size_t) secondChannel];
                b.meanSquare1 = levels.meanSquare1.right();
                b.meanSquare2 = levels.meanSquare2.right();
                b.peak = levels.peak.right();
                b.fast = levels.fast.right();
            }
        }

    private:
        static constexpr int levelLead = 4;

        struct Filters
        {
            StereoBiquadSection highPass, voicing;
        };

        struct Levels
        {
            StereoFloat meanSquare1, meanSquare2, peak, fast;
            StereoFloat rmsCoefficient, peakCoefficient, fastCoefficient;
        };

        /** A frame's controls: the high-pass switch, the drift, and the detector blend and its complement. */
        struct Blend
        {
            StereoFloat highPassOn, drift, rmsShare, peakShare;
        };

        template <bool followFast>
        static StereoReading step (Filters& filters, Levels& s, const Blend& blend, StereoFloat sidechain) noexcept
        {
            const auto highPassed = filters.highPass.process (sidechain);
            sidechain = sidechain + (highPassed - sidechain) * blend.highPassOn;
            return follow<followFast> (s, blend, filters.voicing.process (sidechain));
        }

        /** The levels from the voicing filter's output `voiced` on. */
        template <bool followFast>
        static StereoReading follow (Levels& s, const Blend& blend, StereoFloat voiced) noexcept
        {
            const auto v = voiced * blend.drift;
            const auto rectified = Qelvar::dsp::abs (v);
            const auto squared = v * v;

            s.meanSquare1 = (s.meanSquare1 - squared) * s.rmsCoefficient + squared;
            s.meanSquare2 = (s.meanSquare2 - s.meanSquare1) * s.rmsCoefficient + s.meanSquare1 + StereoFloat (1.0e-20f);
            const auto rms = Qelvar::dsp::sqrt (s.meanSquare2);
            s.peak = (s.peak - rectified) * s.peakCoefficient + rectified;

            const StereoFloat zero (0.0f), largest (largestLevel);
            auto level = Qelvar::dsp::jlimit (zero, largest, blend.rmsShare * rms + blend.peakShare * s.peak);
            if constexpr (followFast)
            {
                s.fast = (s.fast - rectified) * s.fastCoefficient + rectified;
                level = Qelvar::dsp::jlimit (zero, largest, s.fast + (level - s.fast) * blend.peakShare);
            }
            return { level, rms, rectified };
        }

        template <bool followFast, bool keepsReadings, typename OnLevel>
        void processStretchOf (const StereoFloat* sidechain, StereoFloat* level, StereoFloat* rms, StereoFloat* rectified,
                               int numSamples, float highPassOn, StereoFloat drift, float detector, OnLevel& onLevel) noexcept
        {
            const Blend blend { StereoFloat (highPassOn), drift, StereoFloat (1.0f - detector), StereoFloat (detector) };
            constexpr int lead = keepsReadings ? 0 : levelLead;
            const auto frame = [&] (int i, const StereoReading& reading) {
                level[i] = reading.level;
                if constexpr (keepsReadings)
                {
                    rms[i] = reading.rms;
                    rectified[i] = reading.rectified;
                    onLevel (i, reading.level);
                }
                else if (i >= lead)
                {
                    onLevel (i - lead, level[i - lead]);
                }
            };
            auto localLevels = levels;
            if (highPassOn == 0.0f)
            {
                // Switched off, the high-pass runs on for its state alone and the voicing
                // takes the sidechain as it is: both filters step in one register.
                auto pair = pairedSections (filters.highPass, filters.voicing);
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto both = pair.process (sidechain[i]);
                    frame (i, follow<followFast> (localLevels, blend, _mm_movehl_ps (both.v, both.v)));
                }
                takePairedState (pair, filters.highPass, filters.voicing);
            }
            else
            {
                auto localFilters = filters;
                for (int i = 0; i < numSamples; ++i)
                {
                    frame (i, step<followFast> (localFilters, localLevels, blend, sidechain[i]));
                }
                filters = localFilters;
            }
            levels = localLevels;
            for (int i = juce::jmax (numSamples - lead, 0); i < numSamples && lead > 0; ++i)
                onLevel (i, level[i]);
        }

        SidechainDetector& owner;
        int firstChannel, secondChannel;
        StereoBiquad highPass, voicing;
        Filters filters;
        Levels levels;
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
