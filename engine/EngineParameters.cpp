#include "engine/EngineParameters.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace
{
struct Binding
{
    const char* id;
    float defaultValue;
};

// Binding order and the value each parameter takes when its id is missing.
constexpr std::array<Binding, numEngineParameters> bindingTable { {
    { ParameterIds::bypassOn, 0.0f },
    { ParameterIds::inputGain, 0.0f },
    { ParameterIds::outputGain, 0.0f },
    { ParameterIds::releaseMs, 100.0f },
    { ParameterIds::threshold, -18.0f },
    { ParameterIds::kneeHard, 0.0f },
    { ParameterIds::detectorPeak, 1.0f },
    { ParameterIds::autoRelease, 0.0f },
    { ParameterIds::autoGainOn, 0.0f },
    { ParameterIds::dualMono, 0.0f },
    { ParameterIds::mix, 1.0f },
    { ParameterIds::outputHpf, ParameterIds::outputHpfOff },
    { ParameterIds::outputLpf, ParameterIds::outputLpfOff },
    { ParameterIds::mode, 0.0f },
    { ParameterIds::safeMode, 1.0f },
    { ParameterIds::scHpf, 0.0f },
    { ParameterIds::depth, 0.0f },
    { ParameterIds::tilt, 0.0f },
    { ParameterIds::clarity, 0.0f },
    { ParameterIds::drive, 0.0f },
    { ParameterIds::detail, 0.0f },
    { ParameterIds::trafoOn, 1.0f },
} };

int roundedAndLimited (float value, int highest) noexcept
{
    return juce::jlimit (0, highest, (int) std::lround (value));
}
} // namespace

void ParameterBindings::bind (juce::AudioProcessorValueTreeState& state)
{
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = state.getRawParameterValue (bindingTable[i].id);
}

float ParameterBindings::load (EngineParameter parameter) const noexcept
{
    const auto* binding = raw[(size_t) parameter];
    return binding != nullptr ? binding->load (std::memory_order_relaxed) : defaultValue (parameter);
}

float ParameterBindings::defaultValue (EngineParameter parameter) noexcept
{
    return bindingTable[(size_t) parameter].defaultValue;
}

int getCompressorType (float modeValue) noexcept
{
    return roundedAndLimited (modeValue, 3);
}

LimiterMode getLimiterMode (float safeModeValue) noexcept
{
    return (LimiterMode) roundedAndLimited (safeModeValue, 2);
}

int getSidechainHpfIndex (float scHpfValue) noexcept
{
    return roundedAndLimited (scHpfValue, 241);
}

ParameterValues ParameterValues::read (const ParameterBindings& b) noexcept
{
    using P = EngineParameter;
    ParameterValues v;
    v.bypassOn = b.loadSwitch (P::bypassOn);
    v.inputGainDb = b.load (P::inputGain);
    v.outputGainDb = b.load (P::outputGain);
    v.releaseMs = b.load (P::releaseMs);
    v.thresholdDb = b.load (P::threshold);
    v.kneeHard = b.loadSwitch (P::kneeHard);
    v.detectorPeak = b.loadSwitch (P::detectorPeak);
    v.autoRelease = b.loadSwitch (P::autoRelease);
    v.autoGainOn = b.loadSwitch (P::autoGainOn);
    v.dualMono = b.loadSwitch (P::dualMono);
    v.mix = b.load (P::mix);
    v.outputHpf = b.load (P::outputHpf);
    v.outputLpf = b.load (P::outputLpf);
    v.compressorType = getCompressorType (b.load (P::mode));
    v.limiterMode = getLimiterMode (b.load (P::safeMode));
    v.scHpf = b.load (P::scHpf);
    v.depthDb = b.load (P::depth);
    v.toneDb = b.load (P::tilt);
    v.clarityDb = b.load (P::clarity);
    v.drive = b.load (P::drive);
    v.detail = b.load (P::detail);
    v.trafoOn = b.loadSwitch (P::trafoOn);
    return v;
}
