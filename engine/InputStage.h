#pragma once

#include "engine/CachedValue.h"
#include "engine/DriftFrame.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>

/** How strongly each stage of the input colours the signal, per compressor type. */
struct TypeVoicingFactors
{
    float transformerAmount = 1.0f; // f0
    float driveWet = 1.0f;          // f1
    float softClipAmount = 1.0f;    // f2
    float lowBumpBlend = 1.0f;      // f3
};

TypeVoicingFactors typeVoicingFactors (int type) noexcept;

/** The transformer's gentle asymmetric curve around a small bias, with its own
    value at the bias taken off (so 0 stays 0); never larger than the input. */
inline float transformerCurve (float x, float k, float a, float q, float c) noexcept
{
    const auto b = k * a;
    const auto kc = k * c;
    const auto curve = [q, kc] (float u) { return u + q * u * u + kc * u * u * u; };
    const auto limit = std::abs (x) + 1.0e-6f;
    return juce::jlimit (-limit, limit, curve (x + b) - curve (b));
}

/** The stages that colour the signal before the compressor acts on it (input
    voicing, transformer, drive with its make-up and 60 Hz low bump), and the
    transformer's soft clip after the gain. Both channels; in mono only the left. */
class InputStage
{
public:
    /** Low bump coefficients, the voicing of `type`, both filters cleared. */
    void prepare (double sampleRate, int type);

    /** The type's peak filter on both channels' input voicing, state cleared. */
    void setInputVoicing (int type) noexcept;

    /** Once per call, from the drive and transformer values at the start of the call
        (drive 0 when the stage is inactive); `driveMoving` and `transformerMoving`
        make the samples of this call recompute their constants from their own values. */
    void beginBlock (int type, float drive, float transformer, bool driveMoving, bool transformerMoving,
                     const DriftFrame& drift) noexcept;

    /** One sample after the input gain: voicing, transformer (t > 0), drive and low bump (d > 0). */
    float process (int channel, float x, float drive, float transformer) noexcept
    {
        auto& state = channels[(size_t) channel];
        auto y = state.voicing.processSingleSampleRaw (x);

        if (transformer > activeThreshold)
        {
            const auto k = 0.5f + 0.5f * drive;
            const auto w = transformerCurve (y * transformerDrift[(size_t) channel], k, 0.01f, -0.02f, 0.0075f);
            y += factors.transformerAmount * transformer * (w - y);
        }

        if (drive > activeThreshold)
        {
            const auto& c = recomputeDrive ? driveConstantsFor (drive, channel) : driveConstants[(size_t) channel];
            const auto u = c.preGain * y;
            const auto u2 = u * u;
            const auto v = ((u2 + 50.0f) * u / (16.0f * u2 + 50.0f)) * c.inversePreGain;
            y += (v - y) * c.wet;
            y *= c.makeUp;

            const auto bump = state.lowBump.processSingleSampleRaw (y);
            y += (bump - y) * juce::jlimit (0.0f, 1.0f, factors.lowBumpBlend * drive);
        }
        return y;
    }

    /** The transformer's second half, after the gain: a soft clip and its compensation. */
    float softClip (float y, float drive, float transformer) noexcept
    {
        if (transformer <= activeThreshold)
            return y;
        const auto& c = recomputeSoftClip ? softClipConstantsFor (drive, transformer) : softClipConstants;
        const auto shifted = y + 0.005f;
        // 0.0049751238 is the curve's value at 0: silence stays silent.
        const auto clipped = shifted / (std::abs (shifted) + 1.0f) - 0.0049751238f;
        y += (clipped - y) * c.amount * transformer;
        return y * c.compensation;
    }

private:
    static constexpr float activeThreshold = 1.0e-6f;

    struct ChannelState
    {
        juce::IIRFilter voicing, lowBump;
    };

    struct DriveConstants
    {
        float preGain = 1.0f;
        float inversePreGain = 1.0f;
        float wet = 0.0f;
        float makeUp = 1.0f;
    };

    struct SoftClipConstants
    {
        float amount = 0.0f;
        float compensation = 1.0f;
    };

    const DriveConstants& driveConstantsFor (float drive, int channel) noexcept;
    const SoftClipConstants& softClipConstantsFor (float drive, float transformer) noexcept;

    double sampleRate = 44100.0;
    std::array<ChannelState, 2> channels;
    TypeVoicingFactors factors;
    std::array<float, 2> driveDrift { 1.0f, 1.0f };
    std::array<float, 2> transformerDrift { 1.0f, 1.0f };

    bool recomputeDrive = false;
    bool recomputeSoftClip = false;
    std::array<DriveConstants, 2> driveConstants;
    DriveConstants movingDrive;
    SoftClipConstants softClipConstants, movingSoftClip;
    Qelvar::dsp::CachedValue makeUpMemo, transformerGainMemo, softClipGainMemo;
};
