/*
 * Turns the parameter tree's atomics into one plain ParameterValues for the engine. bind fetches
 * the pointers in table order, so an EngineParameter indexes both the pointers and the table rows.
 * read loads each value through them, turning switches into bools and the two choices into enums
 * by rounding and limiting.
 */
#include "engine/EngineParameters.h"

#include <cmath>

namespace
{
constexpr int highestIndexOf (const char* parameterId) noexcept { return (int) ParameterTable::row (parameterId).end; }

constexpr int highestType = highestIndexOf (ParameterIds::mode);
constexpr int highestLimiterMode = highestIndexOf (ParameterIds::safeMode);
constexpr int highestSidechainHpfIndex = highestIndexOf (ParameterIds::scHpf);
// The casts to the enums rely on the table's upper ends, so a table and an enum that disagree stop
// the build here.
static_assert (highestLimiterMode == (int) LimiterMode::aggro);
static_assert (highestType == numCompressorTypes - 1);

/** `value` rounded (halves away from zero) and limited to 0 ... `highest`. */
int roundedAndLimited (float value, int highest) noexcept
{
    // With a highest index of 2, 1.5 gives 2, 7 gives 2 and -0.5 rounds to -1 and gives 0.
    return juce::jlimit (0, highest, (int) std::lround (value));
}
} // namespace

void ParameterBindings::bind (juce::AudioProcessorValueTreeState& state)
{
    // Before this runs every pointer is null and load returns the defaults.
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = state.getRawParameterValue (ParameterTable::rows[i].id);
}

float ParameterBindings::load (EngineParameter parameter) const noexcept
{
    const auto* binding = raw[(size_t) parameter];
    // Relaxed order covers each value by itself: a snapshot taken while several parameters change
    // may mix old and new ones.
    return binding != nullptr ? binding->load (std::memory_order_relaxed) : defaultValue (parameter);
}

float ParameterBindings::defaultValue (EngineParameter parameter) noexcept
{
    // A missing id reads as the parameter's default.
    return ParameterTable::rows[(size_t) parameter].defaultValue;
}

CompressorType getCompressorType (float modeValue) noexcept
{
    return (CompressorType) roundedAndLimited (modeValue, highestType);
}

LimiterMode getLimiterMode (float safeModeValue) noexcept
{
    return (LimiterMode) roundedAndLimited (safeModeValue, highestLimiterMode);
}

int getSidechainHpfIndex (float scHpfValue) noexcept
{
    return roundedAndLimited (scHpfValue, highestSidechainHpfIndex);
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
    v.softKnee = b.loadSwitch (P::kneeHard);
    v.detectorPeak = b.loadSwitch (P::detectorPeak);
    v.autoRelease = b.loadSwitch (P::autoRelease);
    v.autoGainOn = b.loadSwitch (P::autoGainOn);
    v.dualMono = b.loadSwitch (P::dualMono);
    v.mix = b.load (P::mix);
    v.outputHpf = b.load (P::outputHpf);
    v.outputLpf = b.load (P::outputLpf);
    v.compressorType = getCompressorType (b.load (P::mode));
    v.limiterMode = getLimiterMode (b.load (P::safeMode));
    // Stays the stored float here, unlike the two choices above; getSidechainHpfIndex does the
    // rounding.
    v.scHpf = b.load (P::scHpf);
    v.depthDb = b.load (P::depth);
    v.toneDb = b.load (P::tilt);
    v.clarityDb = b.load (P::clarity);
    v.drive = b.load (P::drive);
    v.detail = b.load (P::detail);
    v.trafoOn = b.loadSwitch (P::trafoOn);
    return v;
}
