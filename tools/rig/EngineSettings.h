#pragma once

#include "parameters/ParameterIds.h"
#include "rig/EngineRig.h"

#include <utility>
#include <vector>

/** Parameter values (plain) to apply to a rig, in order. */
using EngineSettings = std::vector<std::pair<const char*, float>>;

inline void applySettings (EngineRig& rig, const EngineSettings& settings)
{
    for (const auto& [id, value] : settings)
        rig.set (id, value);
}

inline EngineSettings operator+ (EngineSettings a, const EngineSettings& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

/** `input` through a fresh engine prepared on `settings`, in calls of `callSize` samples. */
inline juce::AudioBuffer<float> processedByEngine (const EngineSettings& settings, const juce::AudioBuffer<float>& input,
                                                   double sampleRate = 48000.0, int callSize = 512)
{
    EngineRig rig (sampleRate, callSize);
    applySettings (rig, settings);
    rig.prepare (sampleRate, callSize);
    auto output = input;
    rig.process (output, callSize);
    return output;
}

/** Settings under which every stage before the output end leaves a quiet signal
    (well under 0 dBFS) untouched: type "zero" without voicing, transformer off,
    threshold at 0 dB, no drive, detail, equaliser or automatic gain. */
inline const EngineSettings transparentSettings {
    { ParameterIds::mode, 3.0f },
    { ParameterIds::trafoOn, 0.0f },
    { ParameterIds::threshold, 0.0f },
};

namespace limiterSetting
{
inline constexpr float off = 0.0f;
inline constexpr float safe = 1.0f;
inline constexpr float aggro = 2.0f;
} // namespace limiterSetting
