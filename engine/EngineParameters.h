#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The engine's 22 parameters, in binding order. */
enum class EngineParameter
{
    bypassOn,
    inputGain,
    outputGain,
    releaseMs,
    threshold,
    kneeHard,
    detectorPeak,
    autoRelease,
    autoGainOn,
    dualMono,
    mix,
    outputHpf,
    outputLpf,
    mode,
    safeMode,
    scHpf,
    depth,
    tilt,
    clarity,
    drive,
    detail,
    trafoOn
};

inline constexpr int numEngineParameters = 22;

/** Pointers to the parameters' plain atomic values. A binding whose id is
    missing from the tree is null and reads as the parameter's default. */
class ParameterBindings
{
public:
    void bind (juce::AudioProcessorValueTreeState& state);

    float load (EngineParameter parameter) const noexcept;
    bool loadSwitch (EngineParameter parameter) const noexcept { return load (parameter) > 0.5f; }
    bool isBound (EngineParameter parameter) const noexcept { return raw[(size_t) parameter] != nullptr; }

    static float defaultValue (EngineParameter parameter) noexcept;

private:
    std::array<std::atomic<float>*, numEngineParameters> raw {};
};

/** The limiter strengths of "safeMode". */
enum class LimiterMode
{
    off = 0,
    safe = 1,
    aggro = 2
};

/** One read of every parameter, taken once per call (and by prepare and the snap). */
struct ParameterValues
{
    bool bypassOn = false;
    float inputGainDb = 0.0f;
    float outputGainDb = 0.0f;
    float releaseMs = 100.0f;
    float thresholdDb = -18.0f;
    bool kneeHard = false;
    bool detectorPeak = true;
    bool autoRelease = false;
    bool autoGainOn = false;
    bool dualMono = false;
    float mix = 1.0f;
    float outputHpf = 0.0f;
    float outputLpf = 20001.0f;
    int compressorType = 0;
    LimiterMode limiterMode = LimiterMode::safe;
    float scHpf = 0.0f;
    float depthDb = 0.0f;
    float toneDb = 0.0f;
    float clarityDb = 0.0f;
    float drive = 0.0f;
    float detail = 0.0f;
    bool trafoOn = true;

    static ParameterValues read (const ParameterBindings& bindings) noexcept;
};

/** "mode" rounded (halves away from zero) and limited to the four types 0 ... 3. */
int getCompressorType (float modeValue) noexcept;

/** "safeMode" rounded the same way and limited to Off, Safe and Aggro. */
LimiterMode getLimiterMode (float safeModeValue) noexcept;

/** "scHpf" as an index 0 ... 241 (0 = off, i = i + 9 Hz). */
int getSidechainHpfIndex (float scHpfValue) noexcept;
