#pragma once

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
    bool bypassOn = ParameterTable::defaultSwitchOf (ParameterIds::bypassOn);
    float inputGainDb = ParameterTable::defaultOf (ParameterIds::inputGain);
    float outputGainDb = ParameterTable::defaultOf (ParameterIds::outputGain);
    float releaseMs = ParameterTable::defaultOf (ParameterIds::releaseMs);
    float thresholdDb = ParameterTable::defaultOf (ParameterIds::threshold);
    bool kneeHard = ParameterTable::defaultSwitchOf (ParameterIds::kneeHard);
    bool detectorPeak = ParameterTable::defaultSwitchOf (ParameterIds::detectorPeak);
    bool autoRelease = ParameterTable::defaultSwitchOf (ParameterIds::autoRelease);
    bool autoGainOn = ParameterTable::defaultSwitchOf (ParameterIds::autoGainOn);
    bool dualMono = ParameterTable::defaultSwitchOf (ParameterIds::dualMono);
    float mix = ParameterTable::defaultOf (ParameterIds::mix);
    float outputHpf = ParameterTable::defaultOf (ParameterIds::outputHpf);
    float outputLpf = ParameterTable::defaultOf (ParameterIds::outputLpf);
    int compressorType = (int) ParameterTable::defaultOf (ParameterIds::mode);
    LimiterMode limiterMode = (LimiterMode) ParameterTable::defaultOf (ParameterIds::safeMode);
    float scHpf = ParameterTable::defaultOf (ParameterIds::scHpf);
    float depthDb = ParameterTable::defaultOf (ParameterIds::depth);
    float toneDb = ParameterTable::defaultOf (ParameterIds::tilt);
    float clarityDb = ParameterTable::defaultOf (ParameterIds::clarity);
    float drive = ParameterTable::defaultOf (ParameterIds::drive);
    float detail = ParameterTable::defaultOf (ParameterIds::detail);
    bool trafoOn = ParameterTable::defaultSwitchOf (ParameterIds::trafoOn);

    static ParameterValues read (const ParameterBindings& bindings) noexcept;
};

/** "mode" rounded (halves away from zero) and limited to the four types 0 ... 3. */
int getCompressorType (float modeValue) noexcept;

/** "safeMode" rounded the same way and limited to Off, Safe and Aggro. */
LimiterMode getLimiterMode (float safeModeValue) noexcept;

/** "scHpf" as an index 0 ... 241 (0 = off, i = i + 9 Hz). */
int getSidechainHpfIndex (float scHpfValue) noexcept;
