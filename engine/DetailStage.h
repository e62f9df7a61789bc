#pragma once

#include "engine/CachedValue.h"
#include "engine/StereoFloat.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

/** What the detail stage reads from the compressor for one sample. */
struct DetailInputs
{
    /** Each channel's envelope (linear) and gain from the gain computer (dB). */
    float envelope[2] { 0.0f, 0.0f };
    float gainDb[2] { 0.0f, 0.0f };
    /** False when the right channel repeats the left one. */
    bool rightComputed = false;
    float thresholdDb = 0.0f;
};

/** Lifts quiet passages: while the envelope lies below the threshold it adds a
    boost that grows with the distance below it, less 85 % of whatever gain
    reduction the compressor applies. The boost rises at most 24 dB/s and falls
    at most 96 dB/s, or 600 dB/s once the envelope is back above the threshold.
    Linked in linked stereo like the envelope; per channel otherwise. */
class DetailStage
{
public:
    void prepare (double sampleRate, float releaseMs) noexcept;

    /** Once per call. An inactive stage rests at unity (levels 0, gains 1); an active
        one follows the release control's target in its release time. */
    void beginCall (bool active, float releaseTargetMs) noexcept;

    /** One sample with the detail control's value `amount` (0 ... 10): fills each
        channel's linear gain. `linked` is linked stereo; in mono the right channel
        repeats the left. */
    void process (float amount, const DetailInputs& inputs, bool stereo, bool linked, float (&gains)[2]) noexcept;

    /** process without the gains: `levels` receives the level in dB whose gain each
        channel applies (see gainOfLevel), so that a whole stretch of them can be
        converted at once. After the stretch, settleGains brings the stage's own
        gains up to its levels. */
    void followLevels (float amount, const DetailInputs& inputs, bool stereo, bool linked, float (&levels)[2]) noexcept;
    void settleGains() noexcept;

    /** followLevels frame by frame over a stretch of dual mono whose amount (above the
        smallest) and threshold rest: each frame's envelopes, each channel's gains in dB
        (both arrays padded to whole groups of four frames) in, each channel's levels out.
        Defined in DetailStretch.h. */
    void followDualMonoStretch (const Qelvar::dsp::StereoFloat* envelopes, const float* leftGainDb, const float* rightGainDb,
                                int numSamples, float amount, float thresholdDb, float* leftLevels,
                                float* rightLevels) noexcept;

    /** Whether followDualMonoStretch serves this amount. */
    static bool followsAsStretch (float amount) noexcept { return amount > smallestAmount; }

    /** A level's linear gain (silent at -100 dB and below). */
    static float gainOfLevel (float levelDb) noexcept;

    /** The right channel takes the left's state: at the switch to dual mono, and
        wherever the right channel repeats the left. */
    void splitChannels() noexcept;

    /** The switch to linked stereo: both take the larger gain and level, and either trigger. */
    void mergeChannels() noexcept;

    /** Whether `channel` is below the threshold: set at 0.25 dB below, cleared at
        0.25 dB above, kept in between. */
    bool trigger (int channel, float envelopeDb, float thresholdDb) noexcept;

    /** The boost in dB for an envelope `envelopeDb` below the threshold, with
        this sample's amount and width. */
    static float boost (float envelopeDb, float thresholdDb, float amountDb, float widthDb) noexcept;

    /** Moves `channel`'s level toward `target` within the rise and fall limits. */
    float follow (int channel, float target, bool fastDecay) noexcept;

    float level (int channel) const noexcept { return channels[(std::size_t) channel].level; }
    float gain (int channel) const noexcept { return channels[(std::size_t) channel].gain; }
    bool isTriggered (int channel) const noexcept { return channels[(std::size_t) channel].triggered; }

private:
    struct ChannelState
    {
        float level = 0.0f;
        float gain = 1.0f;
        bool triggered = true;
        Qelvar::dsp::CachedValue levelToGain;
    };

    void rest() noexcept;
    float setGainFromLevel (int channel) noexcept;
    void processChannel (int channel, float envelopeDb, float gainDb, float thresholdDb, float amountDb,
                         float widthDb) noexcept;

    static constexpr float smallestAmount = 0.01f;
    static constexpr float triggerHysteresisDb = 0.25f;
    static constexpr float reductionWithdrawn = 0.85f;
    static constexpr float deepestCountedReductionDb = 24.0f;
    static constexpr int stretchLength = 128;

    /** The boost's size and width in dB for an amount above the smallest. */
    struct Shape
    {
        float amountDb, widthDb;
    };
    static Shape shapeOf (float amount) noexcept
    {
        const auto a = juce::jlimit (0.0f, 1.0f, 0.1f * amount);
        return { (1.0f - 0.08f * a * a) * amount, 9.0f + 3.0f * a };
    }

    /** What a pair of frames of dual mono gives the levels' steps, left and right of
        each frame side by side: where the trigger sets and clears, and the target
        while it holds. */
    struct FramePair
    {
        __m128 sets, clears, triggeredTarget;
    };

    double sampleRate = 44100.0;
    std::array<FramePair, stretchLength / 2> framePairs;
    float riseCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float fastDecayCoefficient = 0.0f;
    float largestRise = 0.0f;
    float largestFall = 0.0f;
    float largestFastFall = 0.0f;
    float releaseTimeMs = -1.0f;
    std::array<ChannelState, 2> channels;
};
