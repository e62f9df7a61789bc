#pragma once

#include "engine/CompressorType.h"

#include "engine/AutoReleaseStatistics.h"
#include "engine/CachedValue.h"
#include "engine/DetectorReading.h"
#include "engine/FastMath.h"
#include "engine/OnePole.h"
#include "engine/ProgramTiming.h"
#include "engine/ReleaseShortening.h"
#include "engine/ReleaseStages.h"
#include "engine/StereoFloat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

/** An attack step toward a higher level: the larger the jump, the faster. The
    step weight is held to 0 ... 1 so that a fast attack on a large jump lands on
    the level instead of overshooting it. */
inline float attackStep (float level, float envelope, float attackCoefficient) noexcept
{
    const auto weight = juce::jlimit (0.0f, 1.0f, (1.0f - attackCoefficient) * (0.1f + 1.8f * (level - envelope)));
    return level + (envelope - level) * (1.0f - weight);
}

/** Turns each sample's detector level into the level the gain computer sees.
    Manual mode: a per-type attack and the "releaseMs" release, a little shorter
    near the threshold. Program-dependent mode: attack, two holds and a staged
    release derived per control period from the material and per type, never
    releasing faster than the manual setting. Linked stereo drives both channels from one
    envelope; dual mono and mono give each channel its own. */
class EnvelopeFollower
{
public:
    void prepare (double sampleRate, float releaseMs) noexcept;

    /** The release time this sample releases with, in ms: the release control
        smoothed (over 40 ms), scaled by the drift. */
    float nextReleaseMs (float releaseMs, float driftFactor) noexcept
    {
        smoothedReleaseMs = Qelvar::dsp::onePoleStep (smoothedReleaseMs, releaseMs, releaseTimeSmoothing);
        return smoothedReleaseMs * driftFactor;
    }

    float envelope (int channel) const noexcept { return channels[(size_t) channel].envelope; }

    //==============================================================================
    /** Manual mode, linked stereo: one envelope on the larger level drives both
        channels. The release coefficient is only worked out when it releases. */
    void followManualLinked (float level, float attackCoefficient, float thresholdDb, float releaseMs) noexcept
    {
        const auto e = linkedStep (channels[0].envelope, level, attackCoefficient, shorteningAt (thresholdDb), releaseMs);
        channels[0].envelope = channels[1].envelope = e;
    }

    /** The release coefficient of `releaseMs` held to 10 ... 1500 ms, without the
        shortening near the threshold. */
    float plainReleaseCoefficient (float releaseMs) noexcept
    {
        return plainReleaseMemo.get (releaseMs, [this] (float ms) {
            return Qelvar::dsp::decayTimeToCoefficient (sampleRate, juce::jlimit (ReleaseShortening::shortestMs, ReleaseShortening::longestMs, ms));
        });
    }

    /** Manual mode, one channel of dual mono or mono; its release stages only count.
        The left channel releases a little faster near the threshold `thresholdDb`,
        the right one without that shortening. */
    void followManualChannel (int index, float level, float attackCoefficient, float thresholdDb, float releaseMs) noexcept
    {
        channelStep (channels[(size_t) index], index == 0, level, attackCoefficient, shorteningAt (thresholdDb), releaseMs);
    }

    /** ManualStretch over a stretch of levels, each frame's envelope to `envelopes`. */
    template <bool linked>
    void followManualStretch (const Qelvar::dsp::StereoFloat* levels, Qelvar::dsp::StereoFloat* envelopes, int numSamples,
                              float attackCoefficient, float thresholdDb, float releaseControlMs, float driftFactor) noexcept
    {
        ManualStretch<linked> follower (*this, attackCoefficient, thresholdDb, releaseControlMs, driftFactor);
        for (int i = 0; i < numSamples; ++i)
            envelopes[i] = follower.step (levels[i]);
        follower.finish();
    }

    //==============================================================================
    /** At the start of each control period: what the last period taught becomes
        the statistics the timing reads and, in program-dependent mode, each path's
        timing follows from them (its detector advanced by the period's length). */
    void beginPeriod (CompressorType type, int periodLength, bool programDependent) noexcept
    {
        previous = learning;
        learning = {};
        if (programDependent)
            computeTimings (type, periodLength);
    }

    /** Each path's timing from the last period's statistics, its detector advanced by `numSamples`. */
    void computeTimings (CompressorType type, int numSamples) noexcept;

    /** What the current period learns, sample by sample, in program-dependent mode. */
    AutoReleaseStatistics& periodStatistics() noexcept { return learning; }

    /** Program-dependent mode, linked stereo: both channels' readings, one envelope. */
    void followProgramLinked (const DetectorReading (&readings)[2], float releaseMs) noexcept;

    /** Program-dependent mode, one channel of dual mono (or mono, `mono` true). */
    void followProgramChannel (int channel, const DetectorReading& reading, float releaseMs, bool mono) noexcept;

    /** nextReleaseMs with followProgramChannel for each channel of dual mono (or the
        left one of mono), frame by frame over a stretch whose controls rest, each
        frame's envelopes to `envelopes`: the same steps in the same order. Defined in
        ProgramStretch.h. */
    template <bool stereo>
    void followProgramStretch (const Qelvar::dsp::StereoFloat* levels, const Qelvar::dsp::StereoFloat* rms,
                               const Qelvar::dsp::StereoFloat* rectified, Qelvar::dsp::StereoFloat* envelopes,
                               int numSamples, float releaseControlMs, float driftFactor) noexcept;

    //==============================================================================
    /** Forgets what the material taught (a mode switch or a snap). */
    void clearStatistics() noexcept
    {
        previous = {};
        learning = {};
    }

    /** The switch between linked stereo and dual mono: holds limited to 50 ms, the
        envelopes merged when linking and the program detectors restarted from the
        envelopes. */
    void relink (bool toDualMono, bool stereo) noexcept;

    /** Once per call: starts afresh when any envelope state is not finite. Returns true when it had to. */
    bool resetIfNonFinite() noexcept;

private:
    static constexpr float envelopeFloor = 1.0e-9f;

    struct ChannelState
    {
        float envelope = 0.0f;
        int hold1 = 0;
        int hold2 = 0;
        ReleaseStages stages;
        // Followers of the rectified sidechain: 40 ms and 8 ms.
        float crestSlow = 0.0f;
        float crestFast = 0.0f;
    };

    /** The timing and smoothed coefficients of one program-dependent path. The
        coefficients lie within a few millionths of 1 at high sample rates, where a
        float one-pole toward them would stall a few thousand steps short: they are
        smoothed in double. */
    struct ProgramPath
    {
        ProgramDetectorState detector;
        ProgramTiming timing;
        double attack = 1.0;
        double fastRelease = 1.0;
        double slowRelease = 1.0;
    };

    /** What one program-dependent step reads from the material. */
    struct Material
    {
        float level;
        float crest;
        float sustain; // the slow crest follower
        float rise;    // fast minus slow crest follower
    };

    const ReleaseShortening& shorteningAt (float thresholdDb) noexcept
    {
        if (thresholdDb != shortening.thresholdDb)
            shortening = ReleaseShortening::at (thresholdDb);
        return shortening;
    }

    void resetState() noexcept;

    float releaseCoefficientNear (const ReleaseShortening& near, float e, float releaseMs) noexcept
    {
        // Well away from the threshold nothing shortens: the logarithm is not needed.
        return near.reaches (e) ? near.coefficient (e, releaseMs, sampleRate) : plainReleaseCoefficient (releaseMs);
    }

    /** One manual step of the linked envelope `e` toward `level`; the new envelope. */
    float linkedStep (float e, float level, float attackCoefficient, const ReleaseShortening& near, float releaseMs) noexcept
    {
        return shorteningStep (e, level, attackCoefficient, near, releaseMs, [] {});
    }

    /** One manual step of `e` toward `level` with the release shortening near the
        threshold, calling `onAttack ()` when it attacks; the new envelope. */
    template <typename OnAttack>
    float shorteningStep (float e, float level, float attackCoefficient, const ReleaseShortening& near, float releaseMs,
                          OnAttack&& onAttack) noexcept
    {
        if (level > e)
        {
            onAttack();
            e = attackStep (level, e, attackCoefficient);
        }
        else
        {
            e = Qelvar::dsp::onePoleStep (e, level, releaseCoefficientNear (near, e, releaseMs));
        }
        return juce::jmax (e, envelopeFloor);
    }

    /** One manual step of a channel of dual mono or mono; `shortens` for the left one. */
    void channelStep (ChannelState& channel, bool shortens, float level, float attackCoefficient,
                      const ReleaseShortening& near, float releaseMs) noexcept
    {
        auto e = channel.envelope;
        if (level > e)
        {
            e = attackStep (level, e, attackCoefficient);
            channel.stages.rearm();
        }
        else
        {
            if (channel.stages.stage == ReleaseStages::armed)
                channel.stages.start (releaseMs, 0.3f, 0.2f, sampleRate);
            const auto releaseCoefficient = shortens ? releaseCoefficientNear (near, e, releaseMs)
                                                     : plainReleaseCoefficient (releaseMs);
            e = Qelvar::dsp::onePoleStep (e, level, releaseCoefficient);
            channel.stages.count();
        }
        channel.envelope = juce::jmax (e, envelopeFloor);
    }

    void followCrest (ChannelState& channel, float rectified) noexcept;

    /** The shares of the first two release stages for the material's crest `c` ((crest factor - 1) / 3). */
    static void setStageShares (ReleaseStages& stages, float c) noexcept
    {
        stages.fractionA = juce::jlimit (0.05f, 0.6f, 0.25f + 0.1f * c);
        stages.fractionB = juce::jlimit (0.05f, 0.5f, 0.1f + 0.25f * c);
    }

    /** What the stretch form of the program-dependent release works out for one frame
        before the envelope steps, from the material alone: each channel's level, attack
        coefficient, release coefficient in each stage (at least the manual one), second
        hold after an attack and stage shares, and the frame's release time. */
    struct ProgramFrame
    {
        double releaseCoefficient[3][2]; // first, second and final stage; left, right
        float level[2];
        float attack[2];
        float crest[2]; // (crest factor - 1) / 3, from which the stage shares follow
        std::int32_t secondHold[2];
        float releaseMs;
    };
    static constexpr int programStretchLength = 128;

    template <bool stereo>
    void prepareProgramFrames (const Qelvar::dsp::StereoFloat* levels, const Qelvar::dsp::StereoFloat* rms,
                               const Qelvar::dsp::StereoFloat* rectified, int numSamples, float releaseControlMs,
                               float driftFactor) noexcept;
    void stepProgramChannel (ChannelState& channel, const ProgramFrame& frame, int lane, int timingHold) noexcept;

    void followProgram (ProgramPath& path, ChannelState& counters, float& envelope, const Material& material,
                        float releaseMs) noexcept;

    /** One program-dependent step of the envelope `e` toward `level`, with its holds and
        release stages; the new envelope. `secondHold ()` gives the second hold after an
        attack, `startStages ()` starts the release stages, `releaseCoefficient (stage)`
        the release coefficient in the first (0), second (1) or final (2) stage. */
    template <typename SecondHold, typename StartStages, typename ReleaseCoefficient>
    float programStep (ChannelState& counters, float e, float level, float attack, int timingHold, SecondHold&& secondHold,
                       StartStages&& startStages, ReleaseCoefficient&& releaseCoefficient) noexcept
    {
        if (level > e)
        {
            e = attackStep (level, e, attack);
            counters.hold1 = timingHold;
            counters.hold2 = secondHold();
            counters.stages.rearm();
        }
        else if (counters.hold1 >= 1)
        {
            --counters.hold1;
        }
        else if (counters.hold2 >= 1)
        {
            --counters.hold2;
        }
        else
        {
            auto& stages = counters.stages;
            if (stages.stage == ReleaseStages::armed)
                startStages();
            const auto stage = stages.stage == ReleaseStages::second ? 1 : (stages.stage == ReleaseStages::final ? 2 : 0);
            // In double: the slow stages step by a few millionths, which a float coefficient would round away.
            e = (float) (level + ((double) e - level) * releaseCoefficient (stage));
            stages.count();
        }
        return juce::jmax (e, envelopeFloor);
    }
    void updateReleaseEnvelope (ChannelState& counters, float& envelope, float level, double attack, double fastRelease,
                                double slowRelease, int timingHold, float sustainRatio, float releaseMs,
                                float releaseFloorCoefficient) noexcept;
    void startReleaseStages (ChannelState& channel, float releaseMs, float fractionA, float fractionB) noexcept;

    double sampleRate = 44100.0;
    std::array<ChannelState, 2> channels;
    std::array<ProgramPath, 3> paths; // left, right, linked
    float linkedEnvelope = 0.0f;
    AutoReleaseStatistics previous, learning;
    std::array<ProgramFrame, programStretchLength> programFrames;

    // Away from the threshold the release time rests, and so does its coefficient.
    Qelvar::dsp::CachedValue plainReleaseMemo;
    ReleaseShortening shortening;
    float smoothedReleaseMs = 100.0f;
    float releaseTimeSmoothing = 0.0f; // 40 ms
    double timingSmoothing = 0.0;      // 10 ms
    float crestSlowCoefficient = 0.0f; // 40 ms
    float crestFastCoefficient = 0.0f; // 8 ms

public:
    /** Manual mode over a stretch whose controls rest (the attack, threshold, release
        control and drift the same on every frame): linked stereo on the larger of
        each frame's two levels, or the left channel alone (mono). The same steps as
        nextReleaseMs with followManualLinked or followManualChannel frame by frame,
        with the envelope and the smoothed release time held by value, so that a
        local instance stays in registers; finish hands them back. */
    template <bool linked>
    class ManualStretch
    {
    public:
        ManualStretch (EnvelopeFollower& follower, float attack, float threshold, float releaseControl, float drift) noexcept
            : owner (follower),
              smoothed (follower.smoothedReleaseMs),
              smoothing (follower.releaseTimeSmoothing),
              channel (follower.channels[0]),
              right (follower.channels[1].envelope),
              attackCoefficient (attack),
              near (follower.shorteningAt (threshold)),
              releaseControlMs (releaseControl),
              driftFactor (drift)
        {
        }

        /** One frame's levels in, the frame's envelopes out (mono leaves the right one as it is). */
        Qelvar::dsp::StereoFloat step (Qelvar::dsp::StereoFloat levels) noexcept
        {
            smoothed = Qelvar::dsp::onePoleStep (smoothed, releaseControlMs, smoothing);
            const auto releaseMs = smoothed * driftFactor;
            if constexpr (linked)
            {
                const auto level = juce::jmax (levels.left(), levels.right());
                channel.envelope = owner.linkedStep (channel.envelope, level, attackCoefficient, near, releaseMs);
                return Qelvar::dsp::StereoFloat (channel.envelope);
            }
            else
            {
                // The same envelope as channelStep; its release stages are only read once the
                // stretch is over, so they are worked out then from where the last attack fell.
                channel.envelope = owner.shorteningStep (channel.envelope, levels.left(), attackCoefficient, near, releaseMs,
                                                         [this] {
                                                             lastAttack = frame;
                                                             smoothedAtLastAttack = smoothed;
                                                         });
                ++frame;
                return Qelvar::dsp::StereoFloat (channel.envelope, right);
            }
        }

        void finish() noexcept
        {
            if constexpr (! linked)
                settleStages();
            owner.smoothedReleaseMs = smoothed;
            owner.channels[0] = channel;
            if constexpr (linked)
                owner.channels[1].envelope = channel.envelope;
        }

    private:
        /** The release stages as channelStep leaves them after the stretch's frames: every
            frame after the last attack released, the first of them starting the stages
            with that frame's release time when they were armed. */
        void settleStages() noexcept
        {
            auto& stages = channel.stages;
            auto smoothedBefore = smoothedAtStart;
            if (lastAttack >= 0)
            {
                stages.rearm();
                smoothedBefore = smoothedAtLastAttack;
            }
            const auto releases = frame - (lastAttack + 1);
            if (releases <= 0)
                return;
            if (stages.stage == ReleaseStages::armed)
            {
                const auto releaseMs = Qelvar::dsp::onePoleStep (smoothedBefore, releaseControlMs, smoothing) * driftFactor;
                stages.start (releaseMs, 0.3f, 0.2f, owner.sampleRate);
            }
            stages.count (releases);
        }

        EnvelopeFollower& owner;
        float smoothed;
        const float smoothedAtStart = smoothed;
        const float smoothing;
        ChannelState channel;
        int frame = 0;
        int lastAttack = -1;
        float smoothedAtLastAttack = 0.0f;
        const float right;
        const float attackCoefficient;
        const ReleaseShortening near; // held by value, in registers
        const float releaseControlMs, driftFactor;
    };
};
