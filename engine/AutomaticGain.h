#pragma once

#include "engine/CachedValue.h"
#include "engine/CompressorType.h"
#include "engine/ControlPeriods.h"
#include "engine/EngineParameters.h"
#include "engine/NothingAlongside.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <limits>

/** What the automatic gain reads from one call's settings: the smoothed controls'
    current values, the effective threshold and the raw switches. */
struct AutoGainSettings
{
    CompressorType compressorType = (CompressorType) defaultOf (EngineParameter::mode);
    float kneeHardness = 1.0f;
    float detector = 1.0f;
    float releaseMs = defaultOf (EngineParameter::releaseMs);
    float depthDb = defaultOf (EngineParameter::depth);
    float toneDb = defaultOf (EngineParameter::tilt);
    float clarityDb = defaultOf (EngineParameter::clarity);
    float detail = defaultOf (EngineParameter::detail);
    /** The smoothed threshold with its drift offset (lowered per type). */
    float effectiveThresholdDb = defaultOf (EngineParameter::threshold);
    float inputGainDb = defaultOf (EngineParameter::inputGain);
    float scHpf = defaultOf (EngineParameter::scHpf);
    bool autoRelease = defaultSwitchOf (EngineParameter::autoRelease);
    bool detectorPeak = defaultSwitchOf (EngineParameter::detectorPeak);
    bool softKnee = defaultSwitchOf (EngineParameter::kneeHard);
    bool dualMono = defaultSwitchOf (EngineParameter::dualMono);
    bool autoGainOn = defaultSwitchOf (EngineParameter::autoGainOn);
};

/** The settings-dependent make-up and the input-gain compensation. */
namespace autoGain
{
/** A number that changes whenever a setting that the make-up depends on moves
    by the resolution the user sees. */
double settingsFingerprint (const AutoGainSettings& settings) noexcept;

/** How much the settings other than the threshold scale the make-up, 0.7 ... 1.25. */
float settingsFactor (const AutoGainSettings& settings) noexcept;

/** The make-up in dB for a level `levelDb` against the effective threshold, 0 ... 24. */
float makeupDb (float levelDb, float effectiveThresholdDb, float settingsFactor) noexcept;

/** The make-up for a 0 dB level, at most 18 dB. */
float staticMakeupDb (float effectiveThresholdDb, float settingsFactor) noexcept;

/** For a raised input gain: its full compensation, less the average gain reduction
    beyond the static make-up, but at least 35 % of it. */
float inputCompensationDb (float inputGainDb, float averageReductionDb, float makeupAtZeroDb) noexcept;
} // namespace autoGain

/** With "autoGainOn" a make-up gain from the settings (mainly the threshold) and
    a compensation of the input gain, so that loudness stays roughly constant as
    settings change. Gains glide: falling over 300 ms and rising over 90 ms, 70
    and 35 ms in the fast window that a switch or a change of settings opens.
    Switched off, the gains glide back to unity and the stage then leaves the
    buffer alone. */
class AutomaticGain
{
public:
    void prepare (double sampleRate, bool autoGainOn) noexcept;

    /** Unity gains, no compensation, no fast window and no remembered settings. */
    void reset (bool autoGainOn) noexcept;

    /** The gain reduction in dB of every sample of the call: left, right and the
        larger of the two (in mono all three are the left one). */
    struct ReductionTracks
    {
        const float* decibels[3];
    };

    /** Once per call, in place, after the main loop. The compensation of a raised
        input follows the average reduction of the last whole control period, so
        that it is the same at any block size. `alongside (i)` runs once for each
        sample i, in order, in the loop that sums the reduction, so that another
        stage's recurrence overlaps those sums' additions. */
    template <typename Alongside = NothingAlongside>
    void process (float* const* audio, bool stereo, int numSamples, const AutoGainSettings& settings,
                  const ReductionTracks& reduction, Alongside alongside = {}) noexcept
    {
        openFastWindow (settings);
        const auto separate = stereo && settings.dualMono;
        const auto resting = leavesAudioAlone (settings.autoGainOn);

        for (int start = 0; start < numSamples;)
        {
            const auto newPeriod = periods.startsNow();
            if (newPeriod)
            {
                closePeriod();
                periods.begin();
            }
            if (newPeriod || start == 0)
                setTargets (stereo, settings);

            const auto length = periods.samplesInPeriod (numSamples - start);
            if (! resting)
                glide (audio, stereo, separate, start, length);
            learn (reduction, start, length, alongside);
            periods.advance (length);
            start += length;
        }

        if (! separate && ! resting)
            copyLeftState();

        fastWindow = juce::jmax (fastWindow - numSamples, 0);
        publishReadout();
    }

    /** True when process, switched this way, leaves the audio alone in the coming call. */
    bool leavesAudioAlone (bool autoGainOn) const noexcept { return ! autoGainOn && isAtRest(); }

    /** The state of the last call, for the v3 panel. Message thread. */
    juce::String getDebugText() const;

    float gain (int channel) const noexcept { return (float) channels[(size_t) channel].gain; }
    float compensationDb (int channel) const noexcept { return (float) channels[(size_t) channel].compensationDb; }

private:
    /** In double: a 300 ms glide in float steps would stall a few thousandths
        short of unity and never come to rest. */
    struct ChannelState
    {
        double gain = 1.0;
        double gainTarget = 1.0;
        double compensationDb = 0.0;
        double compensationTargetDb = 0.0;
        Qelvar::dsp::CachedValue compensationGain;
    };

    /** Per-sample glide coefficients 1 - exp (-1 / (t x rate)). */
    struct Glides
    {
        double gainFall = 0.0, gainRise = 0.0, fastFall = 0.0, fastRise = 0.0;
        double compensationFall = 0.0, compensationRise = 0.0;
    };

    void openFastWindow (const AutoGainSettings& settings) noexcept;
    void setTargets (bool stereo, const AutoGainSettings& settings) noexcept;
    void glide (float* const* audio, bool stereo, bool separate, int start, int numSamples) noexcept;
    /** glide of dual mono, both channels side by side. */
    void glideSeparately (float* const* audio, int start, int numSamples) noexcept;
    /** The gains of a glide at rest on the rest of the stretch, from `from` to `end`. */
    static void applyToRest (float* const* audio, bool stereo, int from, int end, float leftGain, float rightGain) noexcept;
    template <typename Alongside>
    void learn (const ReductionTracks& reduction, int start, int numSamples, Alongside& alongside) noexcept
    {
        // The three sums in one loop: each is a chain of additions in sample order,
        // and side by side the chains wait on their additions together.
        auto left = periodReductionDb[0], right = periodReductionDb[1], linked = periodReductionDb[2];
        const auto* leftTrack = reduction.decibels[0];
        const auto* rightTrack = reduction.decibels[1];
        const auto* linkedTrack = reduction.decibels[2];
        for (int i = start; i < start + numSamples; ++i)
        {
            left += leftTrack[i];
            right += rightTrack[i];
            linked += linkedTrack[i];
            alongside (i);
        }
        periodReductionDb[0] = left;
        periodReductionDb[1] = right;
        periodReductionDb[2] = linked;
        periodSamples += numSamples;
    }

    /** Linked stereo and mono: the right channel's state repeats the left one's. */
    void copyLeftState() noexcept;
    void closePeriod() noexcept;
    bool isAtRest() const noexcept;
    float nextTotalGain (ChannelState& channel, bool fast) noexcept;
    void publishReadout() noexcept;

    double sampleRate = 44100.0;
    Glides glides;
    std::array<ChannelState, 2> channels;
    int fastWindow = 0;

    ControlPeriods periods;
    /** The gain reduction summed over the current period, its samples so far, and
        the average of the last period (left, right, larger). */
    float periodReductionDb[3] {};
    int periodSamples = 0;
    float averageReductionDb[3] {};

    double lastFingerprint = std::numeric_limits<double>::quiet_NaN();
    bool lastSwitch = false;

    struct Readout
    {
        std::atomic<float> gain[2] { { 1.0f }, { 1.0f } };
        std::atomic<float> target[2] { { 1.0f }, { 1.0f } };
        std::atomic<float> compensationDb[2] { { 0.0f }, { 0.0f } };
        std::atomic<int> fastWindow { 0 };
    };
    Readout readout;
};
