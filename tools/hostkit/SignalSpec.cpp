/*
 * Builds a test signal from a short text such as "drums", "noise:-20" or "sine:1000:-12", and
 * returns nothing for text it does not accept.
 */
#include "hostkit/SignalSpec.h"

#include <cmath>

namespace hostkit
{
namespace
{
bool parseNumber (const juce::String& text, double& result)
{
    // getDoubleValue turns unreadable text into 0, so the characters are checked first. Exponents
    // such as 1e3 are refused too.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("+-.0123456789"))
        return false;
    result = trimmed.getDoubleValue();
    return std::isfinite (result);
}
} // namespace

std::optional<juce::AudioBuffer<float>> makeSignalFromSpec (const juce::String& spec, int numChannels, int numSamples,
                                                            double sampleRate)
{
    const auto parts = juce::StringArray::fromTokens (spec, ":", "");

    if (parts.size() == 1 && parts[0] == "drums")
        return testSignals::makeDrums (numChannels, numSamples, sampleRate);

    double first = 0.0, second = 0.0;

    if (parts.size() == 2 && parts[0] == "noise" && parseNumber (parts[1], first) && first <= 0.0)
        return testSignals::makeNoise (numChannels, numSamples, (float) first);

    // The frequency must lie strictly between 0 and half the sample rate: at 48000, 1000 passes
    // and 24000 does not. The last number may not be above 0.
    if (parts.size() == 3 && parts[0] == "sine" && parseNumber (parts[1], first) && parseNumber (parts[2], second)
        && first > 0.0 && first < sampleRate / 2.0 && second <= 0.0)
        return testSignals::makeSine (numChannels, numSamples, sampleRate, first, (float) second);

    return std::nullopt;
}
} // namespace hostkit
