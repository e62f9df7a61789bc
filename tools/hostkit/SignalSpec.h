#pragma once

#include "signals/SignalBuffers.h"

#include <optional>

namespace hostkit
{
/** Parses "sine:FREQ:DB", "noise:DB" or "drums"; empty on a malformed spec. */
std::optional<juce::AudioBuffer<float>> makeSignalFromSpec (const juce::String& spec, int numChannels, int numSamples,
                                                            double sampleRate);
} // namespace hostkit
