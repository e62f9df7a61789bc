#pragma once

#include "engine/CachedValue.h"
#include "engine/CompressorType.h"
#include "engine/DriftFrame.h"
#include "engine/StereoBiquad.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>

/** The transformer's gentle asymmetric curve around a small bias, with its own
    value at the bias taken off (so 0 stays 0); never larger than the input.
    One channel (float) or both at once (StereoFloat). */
template <typename Sample>
Sample transformerCurve (Sample x, float k, float a, float q, float c) noexcept
{
    const Sample b = k * a;
    const Sample kc = k * c;
    const Sample qs = q;
    const auto curve = [qs, kc] (Sample u) { return u + qs * u * u + kc * u * u * u; };
    using std::abs, Qelvar::dsp::abs;
    const auto limit = abs (x) + Sample (1.0e-6f);
    return Qelvar::dsp::jlimit (-limit, limit, curve (x + b) - curve (b));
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
        /** Lane 0 runs `first`, lane 1 `second` (the same channel for a single one). */
        Runner (InputStage& stage, int first, int second) noexcept;

        /** One frame after the input gain: voicing, transformer (t > 0), drive and low bump (d > 0). */
        StereoFloat process (StereoFloat x, float drive, float transformer) noexcept
        {
            // Types 2 and 3 voice at 0 dB: their filter passes the signal as it is while it holds no state.
            auto y = x;
            if (! voicingUnchanged || ! StereoBiquad::passesThrough (x))
            {
                voicingUnchanged = false;
                y = voicing.process (x);
            }

            if (transformer > activeThreshold)
            {
                const auto k = 0.5f + 0.5f * drive;
                const auto w = transformerCurve (y * transformerDrift, k, 0.01f, -0.02f, 0.0075f);
                y = y + StereoFloat (factors.transformerAmount * transformer) * (w - y);
            }

            if (drive > activeThreshold)
            {
                const auto& c = recomputeDrive ? driveConstantsFor (drive) : restingDrive;
                const auto u = c.preGain * y;
                const auto u2 = u * u;
                const auto v = ((u2 + StereoFloat (50.0f)) * u / (StereoFloat (16.0f) * u2 + StereoFloat (50.0f)))
                               * c.inversePreGain;
                y = y + (v - y) * StereoFloat (c.wet);
                y = y * StereoFloat (c.makeUp);

                const auto bump = lowBump.process (y);
                y = y + (bump - y) * StereoFloat (juce::jlimit (0.0f, 1.0f, factors.lowBumpBlend * drive));
            }
            return y;
        }

        /** The filter state back into the stage: both lanes, or only the first. */
        void finish (bool both) noexcept;

    private:
        const DriveConstants& driveConstantsFor (float drive) noexcept;

        InputStage& owner;
        // Copies of the call's settings: the sample loop needs them in registers.
        const TypeVoicingFactors factors;
        const bool recomputeDrive;
        StereoBiquad voicing, lowBump;
        bool voicingUnchanged;
        StereoFloat transformerDrift, driveDrift;
        DriveConstants restingDrive, movingDrive;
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
            if (transformer <= activeThreshold)
                return y;
            const auto c = recompute ? owner.softClipConstantsFor (drive, transformer) : resting;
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
    void computeDrive (DriveConstants& constants, float drive, StereoFloat drift) noexcept;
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
