#pragma once

#include "engine/CompressorType.h"
#include "parameters/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** The engine's parameters, each at its row of the parameter table: the engine
    binds them in table order. */
enum class EngineParameter
{
    bypassOn     = ParameterTable::indexOf (ParameterIds::bypassOn),
    inputGain    = ParameterTable::indexOf (ParameterIds::inputGain),
    outputGain   = ParameterTable::indexOf (ParameterIds::outputGain),
    releaseMs    = ParameterTable::indexOf (ParameterIds::releaseMs),
    threshold    = ParameterTable::indexOf (ParameterIds::threshold),
    kneeHard     = ParameterTable::indexOf (ParameterIds::kneeHard),
    detectorPeak = ParameterTable::indexOf (ParameterIds::detectorPeak),
    autoRelease  = ParameterTable::indexOf (ParameterIds::autoRelease),
    autoGainOn   = ParameterTable::indexOf (ParameterIds::autoGainOn),
    dualMono     = ParameterTable::indexOf (ParameterIds::dualMono),
    mix          = ParameterTable::indexOf (ParameterIds::mix),
    outputHpf    = ParameterTable::indexOf (ParameterIds::outputHpf),
    outputLpf    = ParameterTable::indexOf (ParameterIds::outputLpf),
    mode         = ParameterTable::indexOf (ParameterIds::mode),
    safeMode     = ParameterTable::indexOf (ParameterIds::safeMode),
    scHpf        = ParameterTable::indexOf (ParameterIds::scHpf),
    depth        = ParameterTable::indexOf (ParameterIds::depth),
    tilt         = ParameterTable::indexOf (ParameterIds::tilt),
    clarity      = ParameterTable::indexOf (ParameterIds::clarity),
    drive        = ParameterTable::indexOf (ParameterIds::drive),
    detail       = ParameterTable::indexOf (ParameterIds::detail),
    trafoOn      = ParameterTable::indexOf (ParameterIds::trafoOn),
};

inline constexpr int numEngineParameters = ParameterTable::count;

/** The plain default of `parameter`: a constant, read straight from its row. */
constexpr float defaultOf (EngineParameter parameter) noexcept { return ParameterTable::rows[(size_t) parameter].defaultValue; }

constexpr bool defaultSwitchOf (EngineParameter parameter) noexcept { return defaultOf (parameter) > 0.5f; }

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

/** One read of every parameter, taken once per call (and by prepare and the snap);
    until the first read, the defaults. */
struct ParameterValues
{
    bool bypassOn = defaultSwitchOf (EngineParameter::bypassOn);
    float inputGainDb = defaultOf (EngineParameter::inputGain);
    float outputGainDb = defaultOf (EngineParameter::outputGain);
    float releaseMs = defaultOf (EngineParameter::releaseMs);
    float thresholdDb = defaultOf (EngineParameter::threshold);
    /** The stored switch "kneeHard": on selects the soft knee. */
    bool softKnee = defaultSwitchOf (EngineParameter::kneeHard);
    bool detectorPeak = defaultSwitchOf (EngineParameter::detectorPeak);
    bool autoRelease = defaultSwitchOf (EngineParameter::autoRelease);
    bool autoGainOn = defaultSwitchOf (EngineParameter::autoGainOn);
    bool dualMono = defaultSwitchOf (EngineParameter::dualMono);
    float mix = defaultOf (EngineParameter::mix);
    float outputHpf = defaultOf (EngineParameter::outputHpf);
    float outputLpf = defaultOf (EngineParameter::outputLpf);
    CompressorType compressorType = (CompressorType) defaultOf (EngineParameter::mode);
    LimiterMode limiterMode = (LimiterMode) defaultOf (EngineParameter::safeMode);
    float scHpf = defaultOf (EngineParameter::scHpf);
    float depthDb = defaultOf (EngineParameter::depth);
    float toneDb = defaultOf (EngineParameter::tilt);
    float clarityDb = defaultOf (EngineParameter::clarity);
    float drive = defaultOf (EngineParameter::drive);
    float detail = defaultOf (EngineParameter::detail);
    bool trafoOn = defaultSwitchOf (EngineParameter::trafoOn);

    static ParameterValues read (const ParameterBindings& bindings) noexcept;
};

/** "mode" rounded (halves away from zero) and limited to the four types. */
CompressorType getCompressorType (float modeValue) noexcept;

/** "safeMode" rounded the same way and limited to Off, Safe and Aggro. */
LimiterMode getLimiterMode (float safeModeValue) noexcept;

/** "scHpf" as an index 0 ... 241 (0 = off, i = i + 9 Hz). */
int getSidechainHpfIndex (float scHpfValue) noexcept;
