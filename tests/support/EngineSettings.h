#pragma once

#include "processor/ParameterIds.h"
#include "support/EngineRig.h"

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
