#pragma once

#include "engine/CompressorType.h"

#include "engine/CachedValue.h"
#include "engine/OnePole.h"
#include "engine/StereoBiquad.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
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
                processStretchOf<true> (sidechain, level, rms, rectified, numSamples, highPassOn, drift, detector, onLevel);
            else
                processStretchOf<false> (sidechain, level, rms, rectified, numSamples, highPassOn, drift, detector, onLevel);
        }

        /** A one-channel biquad of another stage carried in the lane that mono leaves idle
            while the high-pass is off (the high-pass's copy for the right channel): it takes
            `count` frames of `input` times `gain` and hands each output, in every lane, to
            `output`. Its arithmetic is its own filter's, lane by lane. */
        struct Rider
        {
            StereoBiquadSection& filter;
            const float* input;
            StereoFloat gain;
            StereoFloat* output;
            int count;
        };

        /** Whether a mono stretch with this high-pass switch has the idle lane a Rider takes. */
        static bool carriesRider (float highPassOn) noexcept { return highPassOn == 0.0f; }

        /** processStretch with `onLevel` in mono, carrying `rider` through its first frames; the
            caller checks carriesRider. */
        template <typename OnLevel>
        void processStretchCarrying (const StereoFloat* sidechain, StereoFloat* level, StereoFloat* rms,
                                     StereoFloat* rectified, int numSamples, StereoFloat drift, float detector,
                                     bool followFast, Rider& rider, OnLevel&& onLevel) noexcept
        {
            if (followFast)
                carryingOf<true> (sidechain, level, rms, rectified, numSamples, drift, detector, rider, onLevel);
            else
                carryingOf<false> (sidechain, level, rms, rectified, numSamples, drift, detector, rider, onLevel);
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

        template <bool followFast, typename OnLevel>
        void processStretchOf (const StereoFloat* sidechain, StereoFloat* level, StereoFloat* rms, StereoFloat* rectified,
                               int numSamples, float highPassOn, StereoFloat drift, float detector, OnLevel& onLevel) noexcept
        {
            const Blend blend { StereoFloat (highPassOn), drift, StereoFloat (1.0f - detector), StereoFloat (detector) };
            auto localLevels = levels;
            if (highPassOn == 0.0f)
            {
                // Switched off, the high-pass runs on for its state alone and the voicing
                // takes the sidechain as it is: both filters step in one register.
                auto pair = pairedSections (filters.highPass, filters.voicing);
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto both = pair.processPredictingNoSnap (sidechain[i]);
                    const auto reading = follow<followFast> (localLevels, blend, _mm_movehl_ps (both.v, both.v));
                    level[i] = reading.level;
                    rms[i] = reading.rms;
                    rectified[i] = reading.rectified;
                    onLevel (i, reading.level);
                }
                takePairedState (pair, filters.highPass, filters.voicing);
            }
            else
            {
                auto localFilters = filters;
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto reading = step<followFast> (localFilters, localLevels, blend, sidechain[i]);
                    level[i] = reading.level;
                    rms[i] = reading.rms;
                    rectified[i] = reading.rectified;
                    onLevel (i, reading.level);
                }
                filters = localFilters;
            }
            levels = localLevels;
        }

        /** Lane 1 of each of the pair's values from `rider` (on), or from lane 0 (off). */
        static void placeRider (StereoBiquadSection& pair, const StereoBiquadSection& rider) noexcept
        {
            const auto lane1 = [] (StereoFloat& to, StereoFloat from) {
                // (to0, from0) in lanes 0 and 1, then lanes 2 and 3 of `to` as they were.
                to = _mm_shuffle_ps (_mm_unpacklo_ps (to.v, from.v), to.v, _MM_SHUFFLE (3, 2, 1, 0));
            };
            lane1 (pair.b0, rider.b0);
            lane1 (pair.b1, rider.b1);
            lane1 (pair.b2, rider.b2);
            lane1 (pair.a1, rider.a1);
            lane1 (pair.a2, rider.a2);
            lane1 (pair.s1, rider.s1);
            lane1 (pair.s2, rider.s2);
        }

        /** The rider's state out of lane 1, into every lane; lane 1 back to the high-pass's lane 0. */
        static void takeRider (StereoBiquadSection& pair, StereoBiquadSection& rider) noexcept
        {
            const auto fromLane1 = [] (StereoFloat v) { return StereoFloat (_mm_shuffle_ps (v.v, v.v, 0x55)); };
            rider.s1 = fromLane1 (pair.s1);
            rider.s2 = fromLane1 (pair.s2);
            const auto lane0IntoLane1 = [] (StereoFloat& v) { v = _mm_shuffle_ps (v.v, v.v, _MM_SHUFFLE (3, 2, 0, 0)); };
            lane0IntoLane1 (pair.b0);
            lane0IntoLane1 (pair.b1);
            lane0IntoLane1 (pair.b2);
            lane0IntoLane1 (pair.a1);
            lane0IntoLane1 (pair.a2);
            lane0IntoLane1 (pair.s1);
            lane0IntoLane1 (pair.s2);
        }

        template <bool followFast, typename OnLevel>
        void carryingOf (const StereoFloat* sidechain, StereoFloat* level, StereoFloat* rms, StereoFloat* rectified,
                         int numSamples, StereoFloat drift, float detector, Rider& rider, OnLevel& onLevel) noexcept
        {
            const Blend blend { StereoFloat (0.0f), drift, StereoFloat (1.0f - detector), StereoFloat (detector) };
            auto localLevels = levels;
            auto pair = pairedSections (filters.highPass, filters.voicing);
            placeRider (pair, rider.filter);
            const auto frameOf = [&] (int i, StereoFloat both) {
                const auto reading = follow<followFast> (localLevels, blend, _mm_movehl_ps (both.v, both.v));
                level[i] = reading.level;
                rms[i] = reading.rms;
                rectified[i] = reading.rectified;
                onLevel (i, reading.level);
            };
            const auto riding = std::min (numSamples, rider.count);
            int i = 0;
            for (; i < riding; ++i)
            {
                const auto x = StereoFloat (rider.input[i]) * rider.gain;
                const auto in = _mm_shuffle_ps (_mm_unpacklo_ps (sidechain[i].v, x.v), sidechain[i].v, _MM_SHUFFLE (3, 2, 1, 0));
                const auto both = pair.process (in);
                rider.output[i] = _mm_shuffle_ps (both.v, both.v, 0x55);
                frameOf (i, both);
            }
            takeRider (pair, rider.filter);
            for (; i < numSamples; ++i)
                frameOf (i, pair.process (sidechain[i]));
            takePairedState (pair, filters.highPass, filters.voicing);
            levels = localLevels;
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
