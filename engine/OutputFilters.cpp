#include "engine/OutputFilters.h"

#include "engine/OutputFilterValues.h"

#include <cmath>

namespace
{
// Slightly under a Butterworth's 1/sqrt(2).
constexpr float outputFilterResonance = 0.707f;
constexpr float lowestCutoffHz = 10.0f;
constexpr float highestCutoffHz = 20000.0f;
constexpr float smallestCutoffChangeHz = 0.05f;

bool sameCutoff (float previous, float next) noexcept
{
    return std::abs (next - previous) <= smallestCutoffChangeHz;
}
} // namespace

void OutputFilters::prepare (double newSampleRate, int maximumBlockSize, float highPassHz, float lowPassHz)
{
    sampleRate = newSampleRate;
    const juce::dsp::ProcessSpec spec { newSampleRate, (juce::uint32) juce::jmax (1, maximumBlockSize), 1 };

    for (size_t ch = 0; ch < 2; ++ch)
    {
        for (auto* filter : { &highPass[ch], &lowPass[ch] })
        {
            filter->prepare (spec);
            filter->setResonance (outputFilterResonance);
        }
        highPass[ch].setType (juce::dsp::StateVariableTPTFilterType::highpass);
        lowPass[ch].setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    }

    clearAndUpdate (highPassHz, lowPassHz);
}

void OutputFilters::clearAndUpdate (float highPassHz, float lowPassHz) noexcept
{
    clear();
    update (highPassHz, lowPassHz, true);
    refreshCounter = 0;
}

void OutputFilters::update (float highPassHz, float lowPassHz, bool force) noexcept
{
    if (! (sampleRate > 0.0))
        return;

    // Both cutoffs stay below Nyquist: at low sample rates 20 kHz would not be stable.
    const auto highest = highestOutputFilterCutoff (sampleRate);
    const auto hp = juce::jlimit (lowestCutoffHz, juce::jmin (highestCutoffHz, highest), highPassHz);
    const auto lp = lowPassHz < lowestCutoffHz ? lowestCutoffHz : juce::jmin (highest, lowPassHz);

    const auto haveLast = std::isfinite (lastHighPassHz) && std::isfinite (lastLowPassHz);
    if (! force && haveLast && sameCutoff (lastHighPassHz, hp) && sameCutoff (lastLowPassHz, lp))
        return;

    for (auto& filter : highPass)
        if (force || filter.getCutoffFrequency() != hp)
            filter.setCutoffFrequency (hp);

    for (auto& filter : lowPass)
        if (force || filter.getCutoffFrequency() != lp)
            filter.setCutoffFrequency (lp);

    lastHighPassHz = hp;
    lastLowPassHz = lp;
}

bool OutputFilters::resetIfNonFinite() noexcept
{
    const auto finite = std::isfinite (outputSum[0] + outputSum[1]);
    outputSum = {};
    if (finite)
        return false;

    clear();
    return true;
}

void OutputFilters::clear() noexcept
{
    for (size_t ch = 0; ch < 2; ++ch)
    {
        highPass[ch].reset();
        lowPass[ch].reset();
    }
    outputSum = {};
}
