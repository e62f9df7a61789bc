#pragma once

#include "engine/CachedValue.h"
#include "engine/DriftFrame.h"
#include "engine/DualMonoLink.h"
#include "engine/EngineMeters.h"
#include "engine/EngineParameters.h"
#include "engine/ModeTransition.h"
#include "engine/OutputFilters.h"
#include "engine/ParameterSmoothers.h"
#include "engine/SafetyLimiter.h"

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
    explicit CompressorEngine (juce::AudioProcessorValueTreeState& parameterState);

    void bindParameters();

    /** Sizes every buffer and resets all state to the current parameters. */
    void prepare (double sampleRate, int maximumBlockSize);

    /** Processes one or two channels in place; further channels come out silent. */
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    /** Jumps to the current parameter values without ramps (after settings were
        applied to the live parameters). Audio thread. */
    void snapToParameters();

    juce::String getAutoGainDebugText() const;

    /** Copied in by the processor before every call of process. */
    DriftFrame driftFrame;

    /** The v3 toggle; read once per call. */
    std::atomic<bool> v3Enabled { false };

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

    /** Collected over the main loop for the meters (and the stages that follow). */
    struct BlockStatistics
    {
        float minimumGainDb[2] { 0.0f, 0.0f };
    };

    void processSubBlock (juce::AudioBuffer<float>& buffer);
    void copyDryInput (float* const* channels, int numChannels, int numSamples) noexcept;
    BlockSettings runParameterPass (int numSamples, bool stereo) noexcept;
    void advanceOutputGain (BlockSettings& block) noexcept;

    template <bool stereo>
    void runMainLoop (float* const* wet, const BlockSettings& block, BlockStatistics& statistics) noexcept;

    template <bool stereo>
    void runFinalLoop (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept;

    SampleControls nextSampleControls (const BlockSettings& block) noexcept;
    void relinkChannels() noexcept;
    void resetNonFiniteStages() noexcept;

    SmoothingTargets targetsFor (const ParameterValues& values) noexcept;
    void jumpToParameters (const ParameterValues& values) noexcept;

    juce::AudioProcessorValueTreeState& parameterState;
    ParameterBindings bindings;

    Qelvar::dsp::CachedValue inputGainMemo, outputGainMemo;

    double sampleRate = 44100.0;
    ParameterSmoothers smoothers;
    ModeTransition transition;
    DualMonoLink dualMonoLink;
    OutputFilters outputFilters;
    SafetyLimiter limiter;

    bool rememberedBypass = false;
    bool rememberedAutoRelease = false;
    int rememberedType = -1;

    juce::AudioBuffer<float> dryBuffer;
    std::vector<float> outputGains;
    int maxBlock = 0;

public:
    EngineMeters meters;
};
