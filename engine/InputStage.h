#pragma once

#include "engine/CachedValue.h"
#include "engine/CompressorType.h"
#include "engine/DriftFrame.h"
#include "engine/NothingAlongside.h"
#include "engine/StereoBiquad.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>

/** The transformer's gentle asymmetric curve around a small bias, with its own
    value at the bias taken off (so 0 stays 0); never larger than the input.
    One channel (float) or both at once (StereoFloat). A stretch at rest makes
    the shape once and applies it to every frame. */
template <typename Sample>
struct TransformerShape
{
    TransformerShape (float k, float a, float q, float c) noexcept
        : bias (k * a), quadratic (q), cubic (k * c), atBias (curve (bias))
    {
    }

    Sample curve (Sample u) const noexcept { return u + quadratic * u * u + cubic * u * u * u; }

    Sample operator() (Sample x) const noexcept
    {
        using std::abs, Qelvar::dsp::abs;
        const auto limit = abs (x) + Sample (1.0e-6f);
        return Qelvar::dsp::jlimit (-limit, limit, curve (x + bias) - atBias);
    }

    Sample bias, quadratic, cubic, atBias;
};

template <typename Sample>
Sample transformerCurve (Sample x, float k, float a, float q, float c) noexcept
{
    return TransformerShape<Sample> (k, a, q, c) (x);
}

/** The stages that colour the signal before the compressor acts on it (input
    voicing, transformer, drive with its make-up and 60 Hz low bump), and the
    transformer's soft clip after the gain. Both channels; in mono only the left. */
class InputStage
{
public:
    using StereoFloat = Qelvar::dsp::StereoFloat;

    /** Low bump coefficients, the voicing of `type`, both filters cleared. */
    void prepare (double sampleRate, CompressorType type);

    /** The type's peak filter on both channels' input voicing, state cleared. */
    void setInputVoicing (CompressorType type) noexcept;

    /** Once per call, from the drive and transformer values at the start of the call
        (drive 0 when the stage is inactive); `driveMoving` and `transformerMoving`
        make the samples of this call recompute their constants from their own values. */
    void beginBlock (CompressorType type, float drive, float transformer, bool driveMoving, bool transformerMoving,
                     const DriftFrame& drift) noexcept;

    /** The drive's constants for the two lanes (the pre-gain carries each channel's drift). */
    struct DriveConstants
    {
        StereoFloat preGain { 1.0f };
        StereoFloat inversePreGain { 1.0f };
        float wet = 0.0f;
        float makeUp = 1.0f;
    };

    /** The stage's filters in registers for a stretch of samples: both channels
        side by side (or one channel in the first lane). Hand the state back with finish. */
    class Runner
    {
    public:
        /** Lane 0 runs `first`, lane 1 `second` (the same channel for a single one). Defined
            here, as are all the runner's functions: a runner whose address never leaves
            the sample loop's function keeps its state in registers. */
        Runner (InputStage& stage, int first, int second) noexcept
            : owner (stage),
              factors (stage.factors),
              recomputeDrive (stage.recomputeDrive),
              voicing (stage.channels[(size_t) first].voicing, stage.channels[(size_t) second].voicing),
              lowBump (stage.channels[(size_t) first].lowBump, stage.channels[(size_t) second].lowBump),
              singleChannel (first == second),
              voicingUnchanged (voicing.passesUnchanged()),
              transformerDrift (stage.transformerDrift[(size_t) first], stage.transformerDrift[(size_t) second]),
              driveDrift (stage.driveDrift[(size_t) first], stage.driveDrift[(size_t) second]),
              restingDrive (stage.driveConstants (stage.restingDriveValue, driveDrift))
        {
        }

        /** One frame after the input gain: voicing, transformer (t > 0), drive and low bump (d > 0). */
        StereoFloat process (StereoFloat x, float drive, float transformer) noexcept
        {
            auto y = voice (voicing.section, voicingUnchanged, x);
            if (transformer > activeThreshold)
                y = transform (y, transformerDrift, shapeFor (drive), StereoFloat (factors.transformerAmount * transformer));
            if (drive > activeThreshold)
            {
                const auto c = recomputeDrive ? owner.driveConstants (drive, driveDrift) : restingDrive;
                y = driven (lowBump.section, y, c, bumpBlendFor (drive));
            }
            return y;
        }

        /** A stretch of frames whose controls rest, from the input channels (the right
            one may be the left one) on: the input gain (with the input drift while the
            drive works), then as process frame by frame, with the filters in local
            variables, which the compiler keeps in registers. `alongside (i)` runs once
            for each frame i, in the voicing loop, so that another stage's recurrence
            overlaps the voicing filter's. */
        template <typename Alongside = NothingAlongside>
        void processStretch (const float* left, const float* right, StereoFloat* out, int numSamples, float inputGain,
                             StereoFloat inputDrift, float drive, float transformer, Alongside alongside = {}) noexcept
        {
            const auto transforms = transformer > activeThreshold;
            const StereoFloat gain (inputGain);
            if (drive > activeThreshold)
            {
                if (transforms)
                    processStretchOf<true, true> (left, right, out, numSamples, gain, inputDrift, drive, transformer, alongside);
                else
                    processStretchOf<false, true> (left, right, out, numSamples, gain, inputDrift, drive, transformer, alongside);
            }
            else if (transforms)
                processStretchOf<true, false> (left, right, out, numSamples, gain, inputDrift, drive, transformer, alongside);
            else
                processStretchOf<false, false> (left, right, out, numSamples, gain, inputDrift, drive, transformer, alongside);
        }

        /** The voicing filter of one channel over a stretch whose controls rest and whose
            drive does not work, frame by frame in the loop of another stage: the voiced
            frames wait for shapeVoiced, the stretch's frames that need no earlier frame. */
        class VoicingAhead
        {
        public:
            VoicingAhead (const Runner& runner, const float* channel, StereoFloat* voicedFrames, float inputGain) noexcept
                : filter (runner.voicing.section),
                  unchanged (runner.voicingUnchanged),
                  source (channel),
                  voiced (voicedFrames),
                  gain (inputGain)
            {
            }

            void frame (int i) noexcept { voiced[i] = voice (filter, unchanged, StereoFloat (source[i]) * gain); }

            /** True when every frame goes through the filter (none passes as it is): the filter
                may then run elsewhere, on the frames of `input` times `inputGain`, into `frames`. */
            bool filtersEveryFrame() const noexcept { return ! unchanged; }
            StereoBiquadSection& section() noexcept { return filter; }
            const float* input() const noexcept { return source; }
            StereoFloat inputGain() const noexcept { return gain; }
            StereoFloat* frames() const noexcept { return voiced; }

        private:
            friend class Runner;
            StereoBiquadSection filter;
            bool unchanged;
            const float* source;
            StereoFloat* voiced;
            StereoFloat gain;
        };

        /** Whether a stretch at this drive value may run as VoicingAhead and shapeVoiced. */
        bool voicesAhead (float drive) const noexcept { return singleChannel && ! (drive > activeThreshold); }

        /** Takes back the filter state of `ahead`, all its frames voiced. */
        void take (const VoicingAhead& ahead) noexcept
        {
            voicing.section = ahead.filter;
            voicingUnchanged = ahead.unchanged;
        }

        /** The transformer (t > 0) of a stretch of voiced frames, into `out` (which may be `voiced`). */
        void shapeVoiced (const StereoFloat* voiced, StereoFloat* out, int numSamples, float drive, float transformer) noexcept
        {
            if (! (transformer > activeThreshold))
            {
                if (voiced != out)
                    std::copy (voiced, voiced + numSamples, out);
                return;
            }
            transformVoiced (voiced, out, numSamples, shapeFor (drive), StereoFloat (factors.transformerAmount * transformer));
        }

        /** The filter state back into the stage: both lanes, or only the first. */
        void finish (bool both) noexcept
        {
            voicing.store (both);
            lowBump.store (both);
        }

    private:
        static TransformerShape<StereoFloat> shapeFor (float drive) noexcept
        {
            return { 0.5f + 0.5f * drive, 0.01f, -0.02f, 0.0075f };
        }

        float bumpBlendFor (float drive) const noexcept { return juce::jlimit (0.0f, 1.0f, factors.lowBumpBlend * drive); }

        /** Types 2 and 3 voice at 0 dB: their filter passes the signal as it is while it holds no state. */
        static StereoFloat voice (StereoBiquadSection& filter, bool& unchanged, StereoFloat x) noexcept
        {
            if (unchanged && StereoBiquad::passesThrough (x))
                return x;
            unchanged = false;
            return filter.processPredictingNoSnap (x);
        }

        static StereoFloat transform (StereoFloat y, StereoFloat drift, const TransformerShape<StereoFloat>& shape,
                                      StereoFloat amount) noexcept
        {
            const auto w = shape (y * drift);
            return y + amount * (w - y);
        }

        static StereoFloat driven (StereoBiquadSection& bumpFilter, StereoFloat y, const DriveConstants& c, float bumpBlend) noexcept
        {
            const auto u = c.preGain * y;
            const auto u2 = u * u;
            const auto v = ((u2 + StereoFloat (50.0f)) * u / (StereoFloat (16.0f) * u2 + StereoFloat (50.0f))) * c.inversePreGain;
            y = y + (v - y) * StereoFloat (c.wet);
            y = y * StereoFloat (c.makeUp);

            const auto bump = bumpFilter.process (y);
            return y + (bump - y) * StereoFloat (bumpBlend);
        }

        template <bool transforms, bool drives, typename Alongside>
        void processStretchOf (const float* left, const float* right, StereoFloat* out, int numSamples, StereoFloat gain,
                               StereoFloat inputDrift, float drive, float transformer, Alongside& alongside) noexcept
        {
            const auto shape = shapeFor (drive);
            const StereoFloat amount (factors.transformerAmount * transformer);
            const auto bumpBlend = bumpBlendFor (drive);
            const auto drift = transformerDrift;
            // A call whose drive moved may rest from a later stretch on, at a value of its own.
            const auto constants = recomputeDrive && drives ? owner.driveConstants (drive, driveDrift) : restingDrive;
            if constexpr (transforms && ! drives)
            {
                if (singleChannel)
                {
                    voiceThenTransformOneChannel (left, right, out, numSamples, gain, shape, amount, alongside);
                    return;
                }
            }
            auto voicingFilter = voicing.section;
            auto bumpFilter = lowBump.section;
            auto unchanged = voicingUnchanged;
            auto i = 0;
            if constexpr (! drives)
            {
                // Four frames at a time: the input read two frames to a
                // register, the voicing filter (a recurrence) frame by frame, and the
                // transformer, which needs no earlier frame, on two frames at once.
                for (; i + 4 <= numSamples; i += 4)
                {
                    const auto leftFrames = _mm_loadu_ps (left + i);
                    const auto rightFrames = _mm_loadu_ps (right + i);
                    const StereoFloat x01 = StereoFloat (_mm_unpacklo_ps (leftFrames, rightFrames)) * gain;
                    const StereoFloat x23 = StereoFloat (_mm_unpackhi_ps (leftFrames, rightFrames)) * gain;
                    const auto y0 = voice (voicingFilter, unchanged, firstFrameOf (x01));
                    alongside (i);
                    const auto y1 = voice (voicingFilter, unchanged, secondFrameOf (x01));
                    alongside (i + 1);
                    const auto y2 = voice (voicingFilter, unchanged, firstFrameOf (x23));
                    alongside (i + 2);
                    const auto y3 = voice (voicingFilter, unchanged, secondFrameOf (x23));
                    alongside (i + 3);
                    auto y01 = StereoFloat (_mm_movelh_ps (y0.v, y1.v));
                    auto y23 = StereoFloat (_mm_movelh_ps (y2.v, y3.v));
                    if constexpr (transforms)
                    {
                        y01 = transform (y01, drift, shape, amount);
                        y23 = transform (y23, drift, shape, amount);
                    }
                    out[i] = firstFrameOf (y01);
                    out[i + 1] = secondFrameOf (y01);
                    out[i + 2] = firstFrameOf (y23);
                    out[i + 3] = secondFrameOf (y23);
                }
            }
            for (; i < numSamples; ++i)
            {
                auto x = StereoFloat::load (left, right, i) * gain;
                if constexpr (drives)
                    x = x * inputDrift;
                auto y = voice (voicingFilter, unchanged, x);
                if constexpr (transforms)
                    y = transform (y, drift, shape, amount);
                if constexpr (drives)
                    y = driven (bumpFilter, y, constants, bumpBlend);
                out[i] = y;
                alongside (i);
            }
            voicing.section = voicingFilter;
            lowBump.section = bumpFilter;
            voicingUnchanged = unchanged;
        }

        /** The frame in lanes 0 and 1 of a pair, or in lanes 2 and 3, in both halves as a frame is held. */
        static StereoFloat firstFrameOf (StereoFloat pair) noexcept { return _mm_movelh_ps (pair.v, pair.v); }
        static StereoFloat secondFrameOf (StereoFloat pair) noexcept { return _mm_movehl_ps (pair.v, pair.v); }

        /** One channel in every lane: the voicing filter (a recurrence) frame by frame,
            then the transformer, which needs no earlier frame, on four frames at once. */
        template <typename Alongside>
        void voiceThenTransformOneChannel (const float* left, const float* right, StereoFloat* out, int numSamples,
                                           StereoFloat gain, const TransformerShape<StereoFloat>& shape,
                                           StereoFloat amount, Alongside& alongside) noexcept
        {
            auto voicingFilter = voicing.section;
            auto unchanged = voicingUnchanged;
            // The right channel is the left one: its sample in every lane, in one load.
            juce::ignoreUnused (right);
            for (int i = 0; i < numSamples; ++i)
            {
                out[i] = voice (voicingFilter, unchanged, StereoFloat (left[i]) * gain);
                alongside (i);
            }
            voicing.section = voicingFilter;
            voicingUnchanged = unchanged;
            transformVoiced (out, out, numSamples, shape, amount);
        }

        /** The transformer on voiced frames of one channel, which needs no earlier frame: four frames at once. */
        void transformVoiced (const StereoFloat* voiced, StereoFloat* out, int numSamples,
                              const TransformerShape<StereoFloat>& shape, StereoFloat amount) const noexcept
        {
            const auto drift = transformerDrift;
            const auto groups = numSamples & ~3;
            for (int i = 0; i < groups; i += 4)
            {
                const auto frames01 = _mm_unpacklo_ps (voiced[i].v, voiced[i + 1].v);
                const auto frames23 = _mm_unpacklo_ps (voiced[i + 2].v, voiced[i + 3].v);
                const auto y = transform (_mm_movelh_ps (frames01, frames23), drift, shape, amount).v;
                // Each frame's value back into every lane, as the frame-by-frame loop leaves it.
                out[i] = _mm_shuffle_ps (y, y, 0x00);
                out[i + 1] = _mm_shuffle_ps (y, y, 0x55);
                out[i + 2] = _mm_shuffle_ps (y, y, 0xaa);
                out[i + 3] = _mm_shuffle_ps (y, y, 0xff);
            }
            for (int i = groups; i < numSamples; ++i)
                out[i] = transform (voiced[i], drift, shape, amount);
        }

        InputStage& owner;
        // Copies of the call's settings: the sample loop needs them in registers.
        const TypeVoicingFactors factors;
        const bool recomputeDrive;
        StereoBiquad voicing, lowBump;
        const bool singleChannel;
        bool voicingUnchanged;
        StereoFloat transformerDrift, driveDrift;
        DriveConstants restingDrive;
    };

    struct SoftClipConstants
    {
        float amount = 0.0f;
        float compensation = 1.0f;
    };

    /** The transformer's second half, after the gain: a soft clip and its compensation,
        with the call's constants held by value for a stretch of samples. */
    class SoftClipper
    {
    public:
        explicit SoftClipper (InputStage& stage) noexcept
            : owner (stage), recompute (stage.recomputeSoftClip), resting (stage.softClipConstants)
        {
        }

        template <typename Sample>
        Sample process (Sample y, float drive, float transformer) noexcept
        {
            if (! clips (transformer))
                return y;
            return clip (y, transformer, constantsFor (drive, transformer));
        }

        /** Whether the soft clip works at this transformer value. */
        static bool clips (float transformer) noexcept { return transformer > activeThreshold; }

        /** The constants of a sample with these drive and transformer values. */
        SoftClipConstants constantsFor (float drive, float transformer) noexcept
        {
            return recompute ? owner.softClipConstantsFor (drive, transformer) : resting;
        }

        /** The soft clip of a sample whose transformer value clips, with its constants. */
        template <typename Sample>
        static Sample clip (Sample y, float transformer, const SoftClipConstants& c) noexcept
        {
            const auto shifted = y + Sample (0.005f);
            using std::abs, Qelvar::dsp::abs;
            // 0.0049751238 is the curve's value at 0: silence stays silent.
            const auto clipped = shifted / (abs (shifted) + Sample (1.0f)) - Sample (0.0049751238f);
            y = y + (clipped - y) * Sample (c.amount) * Sample (transformer);
            return y * Sample (c.compensation);
        }

    private:
        InputStage& owner;
        const bool recompute;
        const SoftClipConstants resting;
    };

private:
    static constexpr float activeThreshold = 1.0e-6f;

    struct ChannelState
    {
        BiquadFilter voicing, lowBump;
    };

    /** The drive's constants for `drive` with the drift of each lane. */
    DriveConstants driveConstants (float drive, StereoFloat drift) noexcept;
    const SoftClipConstants& softClipConstantsFor (float drive, float transformer) noexcept;

    double sampleRate = 44100.0;
    std::array<ChannelState, 2> channels;
    TypeVoicingFactors factors;
    std::array<float, 2> driveDrift { 1.0f, 1.0f };
    std::array<float, 2> transformerDrift { 1.0f, 1.0f };

    bool recomputeDrive = false;
    bool recomputeSoftClip = false;
    /** The call's drive value, from which the runners derive their resting constants. */
    float restingDriveValue = 0.0f;
    SoftClipConstants softClipConstants, movingSoftClip;
    Qelvar::dsp::CachedValue makeUpMemo, transformerGainMemo, softClipGainMemo;
};
