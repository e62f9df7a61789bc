#pragma once

#include "engine/AutomaticGain.h"
#include "engine/CachedValue.h"
#include "engine/CharacterEqualiser.h"
#include "engine/ControlPeriods.h"
#include "engine/DeferredOutputEnd.h"
#include "engine/DetailStage.h"
#include "engine/DriftFrame.h"
#include "engine/DualMonoLink.h"
#include "engine/EngineMeters.h"
#include "engine/EngineParameters.h"
#include "engine/EnvelopeFollower.h"
#include "engine/GainComputer.h"
#include "engine/InputStage.h"
#include "engine/ModeTransition.h"
#include "engine/OutputFilters.h"
#include "engine/ParameterSmoothers.h"
#include "engine/SafetyLimiter.h"
#include "engine/SidechainDetector.h"
#include "engine/StereoFloat.h"
#include "engine/V3Stage.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

/** The whole signal path: bound to the processor's parameters, prepared with the
    sample rate and block size, and run in place on the audio thread once per
    host block. It allocates only in prepare, takes no lock of its own and
    publishes its meter values at the end of every block. */
class CompressorEngine
{
public:
    /** Binds the engine to the parameters of `parameterState` once and for all. */
    explicit CompressorEngine (juce::AudioProcessorValueTreeState& parameterState);

    /** Sizes every buffer and resets all state to the current parameters. */
    void prepare (double sampleRate, int maximumBlockSize);

    /** Processes one or two channels in place; further channels come out silent. */
    void process (juce::AudioBuffer<float>& buffer);

    /** Jumps to the current parameter values without ramps (after settings were
        applied to the live parameters). Audio thread. */
    void snapToParameters();

    juce::String getAutoGainDebugText() const;

    /** Copied in by the processor before every call of process. */
    DriftFrame driftFrame;

    /** The v3 toggle; read once per call. */
    std::atomic<bool> v3Enabled { false };

    /** The v3 oscillator phase of a channel (0 left, 1 right). */
    std::uint32_t v3Phase (int channel) const noexcept { return v3.phase (channel); }

private:
    /** What the sample loops of one call need from the parameter pass. */
    struct BlockSettings
    {
        int numSamples = 0;
        bool stereo = false;
        bool v3On = false;
        bool driveActive = false;
        bool transformerActive = false;
        bool sidechainHpfActive = false;
        bool detailActive = false;
        bool outputGainMoving = false;
        /** The call's one read of the parameters. */
        ParameterValues parameters;

        CompressorType type = CompressorType::three;
        bool autoRelease = false;
        /** The detector follows a fast average instead of the RMS value (one type, in program-dependent mode). */
        bool fastFollower = false;
        /** The threshold drift, less the type's lowering. */
        float thresholdOffsetDb = 0.0f;
        float releaseDrift = 1.0f;
        float sidechainDrift[2] { 1.0f, 1.0f };
        float outputDrift = 1.0f;
        /** The manual attack coefficient of the call, per sample while the detector moves. */
        float attackCoefficient = 1.0f;
        bool detectorMoving = false;
    };

    /** This sample's smoothed controls, as the main loop's stages read them. */
    struct SampleControls
    {
        float inputGain = 1.0f;
        float thresholdDb = 0.0f;
        float releaseMs = 0.0f;
        float detector = 0.0f;
        float kneeHardness = 0.0f;
        float transformer = 0.0f;
        float drive = 0.0f;
        float detail = 0.0f;
        float sidechainHpfOn = 0.0f;
    };

    /** Each channel's gain from the gain computer for one sample, linear and in dB. */
    struct ChannelGains
    {
        float linear[2] { 1.0f, 1.0f };
        float decibels[2] { 0.0f, 0.0f };
        /** False when the right channel repeats the left one (linked, mono or equal envelopes). */
        bool rightComputed = false;
    };

    /** Collected over the main loop: the meters' deepest gains, each sample's gain
        reduction for the automatic gain, and what the program-dependent release
        learns (null while it is off). */
    struct BlockStatistics
    {
        float minimumGainDb[2] { 0.0f, 0.0f };
        /** Each sample's gain reduction in dB: left, right, and the larger of the two. */
        float* reductionDb[3] {};
        int position = 0;
        AutoReleaseStatistics* autoRelease = nullptr;

        void record (const DetectorReading (&readings)[2], const ChannelGains& gains) noexcept
        {
            recordGains (gains);
            if (autoRelease != nullptr)
                autoRelease->record ({ readings[0].level, readings[1].level }, gains.decibels);
        }

        void recordGains (const ChannelGains& gains) noexcept
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                minimumGainDb[ch] = juce::jmin (minimumGainDb[ch], gains.decibels[ch]);
                reductionDb[ch][position] = juce::jmax (-gains.decibels[ch], 0.0f);
            }
            reductionDb[2][position] = juce::jmax (-gains.decibels[0], -gains.decibels[1], 0.0f);
            ++position;
        }
    };

    /** Below this a smoothed stage amount counts as off. */
    static constexpr float activeThreshold = 1.0e-6f;

    /** The main loop runs in stretches of this many samples: per-sample controls,
        detector readings and gains of a stretch fit in the engine itself. */
    static constexpr int chunkLength = 128;

    /** One stretch of the main loop's smoothed controls, sample by sample. */
    struct ChunkControls
    {
        float inputGain[chunkLength];
        float thresholdDb[chunkLength];
        float releaseMs[chunkLength];
        float detector[chunkLength];
        float kneeHardness[chunkLength];
        float transformer[chunkLength];
        float drive[chunkLength];
        float detail[chunkLength];
        float sidechainHpfOn[chunkLength];
    };

    /** One stretch of the signal after the input stages, its detector readings and
        the gains the compressor applies, both channels per frame. */
    struct ChunkSignals
    {
        Qelvar::dsp::StereoFloat input[chunkLength];
        Qelvar::dsp::StereoFloat level[chunkLength];
        Qelvar::dsp::StereoFloat rms[chunkLength];
        Qelvar::dsp::StereoFloat rectified[chunkLength];
        Qelvar::dsp::StereoFloat gain[chunkLength];
        Qelvar::dsp::StereoFloat envelope[chunkLength];
        /** The gain computer's answers for the envelopes, per channel: linear and in dB. */
        alignas (16) float computedGain[2][chunkLength];
        alignas (16) float computedGainDb[2][chunkLength];
        /** The detail stage's level in dB whose gain each channel applies. */
        alignas (16) float detailLevel[2][chunkLength];
        /** The envelopes raised off 0 and their logarithms, left then right, for the gain computer. */
        alignas (16) float raisedLevel[2 * chunkLength];
        alignas (16) float levelLogarithm[2 * chunkLength];
        /** The gains applied to the first `appliedGainFrames` frames, per channel: the
            four-frame gain pass leaves them here instead of in `gain`. */
        alignas (16) float appliedGain[2][chunkLength];
        int appliedGainFrames = 0;
    };

    /** How the envelope follows: manual or program-dependent release, linked
        stereo or each channel on its own. */
    enum class EnvelopeMode
    {
        manualLinked,
        manualPerChannel,
        programLinked,
        programPerChannel
    };

    /** One call of at most the largest block, pass by pass. */
    void processSubBlock (juce::AudioBuffer<float>& buffer);
    /** Sanitises the input in place and, when `keepsDry`, keeps a copy for the output end. */
    void copyDryInput (float* const* channels, int numChannels, int numSamples, bool keepsDry) noexcept;
    BlockStatistics statisticsFor (const BlockSettings& block) noexcept;
    void publishMeters (const float (&peaks)[2], const BlockStatistics& statistics, bool stereo) noexcept;

    // The control pass --------------------------------------------------------
    BlockSettings runParameterPass (int numSamples, bool stereo) noexcept;
    SmoothingTargets targetsFor (const ParameterValues& values) noexcept;
    void jumpToParameters (const ParameterValues& values) noexcept;
    CharacterEqualiser::Settings smoothedCharacterSettings() const noexcept;
    AutoGainSettings autoGainSettingsFor (const BlockSettings& block) const noexcept;

    /** The stretch's controls; true when any of them moves. */
    bool fillChunkControls (const BlockSettings& block, int numSamples) noexcept;

    // The compressor core -----------------------------------------------------
    /** The main loop over the call, in place: input stages, detector, envelope,
        gain computer and the gains applied, stretch by stretch. */
    void runCompressor (float* const* channels, const BlockSettings& block, BlockStatistics& statistics) noexcept;

    template <bool stereo>
    void runMainLoop (float* const* wet, const BlockSettings& block, BlockStatistics& statistics) noexcept;

    /** What a control period starts with: the detector times and the program timing. */
    void beginControlPeriod (const BlockSettings& block) noexcept;

    template <bool stereo, bool moving>
    void runStretch (float* left, float* right, const BlockSettings& block, int numSamples,
                     BlockStatistics& statistics) noexcept;
    /** runStretch's AVX2 and SSE2 builds (WidePath.h). */
    template <bool stereo, bool moving>
    void runWideStretch (float* left, float* right, const BlockSettings& block, int numSamples,
                         BlockStatistics& statistics) noexcept;
    template <bool stereo, bool moving>
    void runPlainStretch (float* left, float* right, const BlockSettings& block, int numSamples,
                          BlockStatistics& statistics) noexcept;

    /** Input gain and the input stages in place, and (unless the type detects on its
        own output) the sidechain and detector readings of a stretch. */
    template <bool stereo, bool detects, bool moving>
    void runInputStretch (float* left, float* right, const BlockSettings& block, int numSamples) noexcept;

    /** Sample by sample: link changes, envelope, gain computer, detail and the
        statistics; each channel's gain of a stretch. */
    template <bool stereo, bool feedback, bool moving>
    void runEnvelopeStretch (const BlockSettings& block, int numSamples, BlockStatistics& statistics) noexcept;

    /** True when the stretch's envelope is the manual one of linked stereo or mono, with
        the link standing still: it can follow the detector in the detector's loop. */
    template <bool stereo>
    bool envelopeFollowsDetector (const BlockSettings& block) const noexcept;

    /** The detector and that envelope over a stretch at rest, in one loop; in mono the
        next stretch's voicing (its channel from `next` on) and the waiting output frames
        beside them. */
    template <bool stereo>
    void runDetectorAndEnvelope (const BlockSettings& block, int numSamples, const float* next) noexcept;

    /** runDetectorAndEnvelope's AVX2 and SSE2 builds (WidePath.h), each a function of its own. */
    template <bool stereo>
    void runDetectorAndEnvelopeWide (const BlockSettings& block, int numSamples, const float* next) noexcept;
    template <bool stereo>
    void runDetectorAndEnvelopePlain (const BlockSettings& block, int numSamples, const float* next) noexcept;

    /** runDetectorAndEnvelope with `alongside (i)` run in the loop before frame i's envelope,
        and the detector carrying `rider` if there is one. */
    template <bool stereo, typename Alongside>
    void runDetectorAndEnvelopeWith (const BlockSettings& block, int numSamples, Alongside&& alongside,
                                     SidechainDetector::Runner::Rider* rider = nullptr) noexcept;

    /** The envelope alone over a stretch (the link mode fixed); the gain stretch follows. */
    template <bool stereo, bool moving>
    void runEnvelopeOnlyStretch (const BlockSettings& block, int numSamples) noexcept;

    template <bool stereo, bool moving, EnvelopeMode mode>
    void runEnvelopes (const BlockSettings& block, int numSamples) noexcept;

    /** The gain computer, statistics and detail stage over a stretch of envelopes. */
    template <bool stereo, bool moving>
    void runGainStretch (const BlockSettings& block, int numSamples, BlockStatistics& statistics) noexcept;
    template <bool stereo, bool moving>
    bool computeStretchGains (const BlockSettings& block, int numSamples) noexcept;
    /** The gains of whole groups of four frames recorded (with what the program-dependent
        release learns, if `learns`) and applied, with the output drift unless the detail
        stage follows; the frames taken. */
    template <bool stereo, bool learns, bool detailFollows>
    int applyStretchGains (const BlockSettings& block, int numSamples, bool rightDiffers,
                           BlockStatistics& statistics) noexcept;
    /** The detail stage's levels of a stretch, from its envelopes and gains. */
    template <bool stereo, bool moving>
    void followDetailStretch (const BlockSettings& block, int numSamples, bool rightDiffers) noexcept;
    template <bool stereo>
    ChannelGains stretchGains (int i) const noexcept;
    void applyDetailGains (const BlockSettings& block, int numSamples) noexcept;
    /** The applied gains of the frames from `start` on into `gain`, where only their channels hold them. */
    void gatherAppliedGains (int start) noexcept;

    /** The gains applied, the transformer's soft clip and the character equaliser, in place. */
    template <bool stereo, bool moving>
    void runOutputStretch (float* left, float* right, int numSamples) noexcept;

    SampleControls sampleControls (int i) const noexcept;
    float manualAttackCoefficient (CompressorType type, float detector) noexcept;
    EnvelopeMode envelopeMode (const BlockSettings& block) const noexcept;

    /** Calls `apply` with the envelope mode in force as a compile-time constant. */
    template <typename Apply>
    void inEnvelopeMode (const BlockSettings& block, Apply&& apply) noexcept;

    /** One sample of the envelope in whichever mode is in force. */
    template <bool stereo>
    void followEnvelope (const DetectorReading (&readings)[2], const SampleControls& controls,
                         const BlockSettings& block, float releaseMs) noexcept;

    template <bool stereo, EnvelopeMode mode>
    void followEnvelopeIn (const DetectorReading (&readings)[2], const SampleControls& controls,
                           const BlockSettings& block, float releaseMs) noexcept;

    /** Sample `i`'s detector readings of the stretch; in mono the right repeats the left. */
    template <bool stereo>
    void readChunkDetector (int i, DetectorReading (&readings)[2]) const noexcept;

    template <bool stereo>
    ChannelGains computeGains (float leftEnvelope, float rightEnvelope, const SampleControls& controls,
                               const BlockSettings& block, float thresholdDb) noexcept;

    /** The gain a sample gets: the gain computer's, the detail stage's and the output-level drift. */
    template <bool stereo>
    Qelvar::dsp::StereoFloat appliedGain (const ChannelGains& gains, float leftEnvelope, float rightEnvelope,
                                          const SampleControls& controls, const BlockSettings& block,
                                          float thresholdDb) noexcept;

    void relinkChannels (bool stereo) noexcept;

    // The output end ----------------------------------------------------------
    void advanceOutputGain (BlockSettings& block) noexcept;
    void runV3Stage (float* const* channels, const BlockSettings& block) noexcept;
    /** runV3Stage's AVX2 (eight lanes) and SSE2 builds (WidePath.h). */
    void runV3StageWide (float* const* channels, const BlockSettings& block) noexcept;
    void runV3StagePlain (float* const* channels, const BlockSettings& block) noexcept;

    /** Output filters, mix, output gain, limiter and bypass over the call, in place;
        each channel's output peak. */
    void runFinalLoop (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept;
    /** runFinalLoop's AVX2 and SSE2 builds (WidePath.h), and the code both build. */
    void runFinalLoopWide (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept;
    void runFinalLoopPlain (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept;
    void runFinalLoopOn (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept;

    /** True when no smoother of the output end moves in this call. */
    bool outputEndRests (const BlockSettings& block) const noexcept;

    template <bool stereo, bool resting>
    void runOutputEnd (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept;

    /** The smoothers' values of an output end at rest. */
    struct RestingOutputEnd
    {
        float mix, bypass, highPassOn, lowPassOn, outputGain;
    };

    /** The output end at rest, with its filters and limiter in registers. */
    template <bool stereo>
    void runRestingOutputEnd (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept;

    /** The frames of an output end at rest; the output peak. */
    template <bool stereo, bool limits, bool plain>
    static Qelvar::dsp::StereoFloat runOutputEndAtRest (float* const (&wet)[2], const float* const (&dry)[2], int numSamples,
                                                        const RestingOutputEnd& controls, const SafetyLimiter::Step& step,
                                                        OutputFilters::Lanes& filterLanes,
                                                        SafetyLimiter::Lanes& limiterLanes) noexcept;

    /** In mono with the output end at rest, filters off, all wet and nothing between the
        main loop and the final loop that works on the whole call: starts the output end
        that runs a stretch behind the main loop. True when it does. */
    bool deferOutputEnd (const BlockSettings& block) noexcept;
    /** The deferred output end's state back into the filters and limiter; the output peak. */
    void finishDeferredOutputEnd (float (&peaks)[2]) noexcept;
    /** The deferred output end's waiting frames, taken alone. */
    void takeWaitingFrames() noexcept;
    /** The automatic gain of a call whose output end was deferred, with the last
        stretch's waiting frames taken beside its sums. */
    void runAutomaticGainTakingWaitingFrames (float* const* channels, const BlockSettings& block,
                                              const AutomaticGain::ReductionTracks& reduction) noexcept;

    void resetNonFiniteStages() noexcept;

    ParameterBindings bindings;

    Qelvar::dsp::CachedValue inputGainMemo, outputGainMemo, attackMemo;

    double sampleRate = 44100.0;
    ParameterSmoothers smoothers;
    ModeTransition transition;
    DualMonoLink dualMonoLink;
    OutputFilters outputFilters;
    DeferredOutputEnd deferredEnd;
    SafetyLimiter limiter;
    InputStage inputStage;
    SidechainDetector sidechain;
    EnvelopeFollower envelope;
    RememberedGain gainMemory[2];
    DetailStage detail;
    CharacterEqualiser characterEq;
    V3Stage v3;
    AutomaticGain automaticGain;

    bool rememberedBypass = false;
    bool rememberedAutoRelease = false;
    CompressorType rememberedType = CompressorType::three;

    ControlPeriods controlPeriods;

    ChunkControls chunkControls;
    ChunkSignals chunkSignals;

    /** In mono at rest, the next stretch's frames after the voicing filter, run in the
        current stretch's detector loop so that the two recurrences overlap. */
    struct VoicedAhead
    {
        Qelvar::dsp::StereoFloat frames[chunkLength];
        /** The next stretch's length (0 when the call ends with this stretch) and how many of its frames wait here. */
        int wanted = 0;
        int ready = 0;
    };
    VoicedAhead voicedAhead;

    juce::AudioBuffer<float> dryBuffer;
    std::vector<float> outputGains;
    std::vector<float> reductionTracks[3];
    int maxBlock = 0;

public:
    EngineMeters meters;
};
