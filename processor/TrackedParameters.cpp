#include "processor/TrackedParameters.h"

#include "processor/ParameterIds.h"

namespace TrackedParameters
{
const std::array<const char*, count> ids {
    ParameterIds::inputGain,  ParameterIds::outputGain,  ParameterIds::threshold,    ParameterIds::releaseMs,
    ParameterIds::clarity,    ParameterIds::detail,      ParameterIds::tilt,         ParameterIds::depth,
    ParameterIds::mix,        ParameterIds::outputHpf,   ParameterIds::outputLpf,    ParameterIds::scHpf,
    ParameterIds::drive,      ParameterIds::safeMode,    ParameterIds::autoRelease,  ParameterIds::trafoOn,
    ParameterIds::dualMono,   ParameterIds::autoGainOn,  ParameterIds::detectorPeak, ParameterIds::kneeHard,
    ParameterIds::mode,
};

int indexOf (juce::StringRef id) noexcept
{
    for (int i = 0; i < count; ++i)
        if (id == juce::StringRef (ids[(size_t) i]))
            return i;
    return -1;
}
} // namespace TrackedParameters
