/*
 * Holds the cutoffs and state of the output filters and moves them in and out of the sample loop.
 * A Runner works on a copy of the state, finish merges that copy back, and resetIfNonFinite then
 * judges the merged sum; checked before finish, it would miss that run's samples. prepare has to
 * come first, because update does nothing while the sample rate is zero.
 */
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

/** The lanes of `from` where `take` says so, the lanes of `into` elsewhere. */
Qelvar::dsp::StereoFloat mergeLanes (Qelvar::dsp::StereoFloat into, Qelvar::dsp::StereoFloat from, bool left, bool right) noexcept
{
    return { left ? from.left() : into.left(), right ? from.right() : into.right() };
}
} // namespace

void OutputFilters::prepare (double newSampleRate, int, float highPassHz, float lowPassHz)
{
    sampleRate = newSampleRate;
    highPass.prepare (newSampleRate, StateVariableFilter::Type::highPass);
    lowPass.prepare (newSampleRate, StateVariableFilter::Type::lowPass);
    for (auto* filter : { &highPass, &lowPass })
        filter->setResonance (outputFilterResonance);

    clearAndUpdate (highPassHz, lowPassHz);
}

void OutputFilters::clearAndUpdate (float highPassHz, float lowPassHz) noexcept
{
    clear();
    // Forced, because after a sample rate change the same cutoff in Hz needs new coefficients,
    // which the comparison with the last cutoffs would skip.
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

    // The last cutoffs start as NaN, which rules out the early return until a first update has
    // stored both. They change only when an update goes through, so slow drift adds up: from 1000
    // Hz, 1000.04 is skipped and 1000.08 is applied.
    const auto haveLast = std::isfinite (lastHighPassHz) && std::isfinite (lastLowPassHz);
    if (! force && haveLast && sameCutoff (lastHighPassHz, hp) && sameCutoff (lastLowPassHz, lp))
        return;

    // Both channels share their cutoffs.
    if (force || highPass.getCutoffFrequency() != hp)
        highPass.setCutoffFrequency (hp);
    if (force || lowPass.getCutoffFrequency() != lp)
        lowPass.setCutoffFrequency (lp);

    lastHighPassHz = hp;
    lastLowPassHz = lp;
}

void OutputFilters::Runner::finish (bool left, bool right) noexcept
{
    // A lane that is not taken keeps the owner's state and sum, so whatever the runner computed
    // there is dropped.
    owner.highPass.s1 = mergeLanes (owner.highPass.s1, lanes.highState1, left, right);
    owner.highPass.s2 = mergeLanes (owner.highPass.s2, lanes.highState2, left, right);
    owner.lowPass.s1 = mergeLanes (owner.lowPass.s1, lanes.lowState1, left, right);
    owner.lowPass.s2 = mergeLanes (owner.lowPass.s2, lanes.lowState2, left, right);
    owner.outputSum = mergeLanes (owner.outputSum, lanes.outputSum, left, right);
}

bool OutputFilters::resetIfNonFinite() noexcept
{
    // One test covers both channels, since an infinity or NaN on either side leaves the sum
    // non-finite.
    const auto finite = std::isfinite (outputSum.left() + outputSum.right());
    outputSum = StereoFloat (0.0f);
    if (finite)
        return false;

    clear();
    return true;
}

void OutputFilters::clear() noexcept
{
    highPass.reset();
    lowPass.reset();
    outputSum = StereoFloat (0.0f);
}
