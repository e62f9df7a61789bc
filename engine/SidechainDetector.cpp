/*
 * Sets the filters and time constants that the header's Runner then applies per sample. After
 * prepare, beginBlock moves the high-pass and beginPeriod the averaging times. A Runner copies the
 * coefficients and levels when it is built and finish writes the levels back, so these methods
 * belong before a Runner is built or after it finishes: a level cleared in between would be
 * overwritten.
 */
#include "engine/SidechainDetector.h"

#include "engine/NyquistLimit.h"
#include "engine/PeakVoicing.h"

namespace
{
constexpr float lowestHighPassHz = 20.0f;
constexpr float highestHighPassHz = 20000.0f;
constexpr float highPassTolerance = 0.1f;

/** exp (-1 / (samples of `ms`)), with the argument as the memo's key. */
float followerCoefficient (Qelvar::dsp::CachedValue& memo, double sampleRate, float ms) noexcept
{
    // At 48 kHz, 12 ms is 576 samples, giving exp (-1 / 576), about 0.9983.
    return memo.get (-1.0f / ((float) sampleRate * ms / 1000.0f), [] (float x) { return std::exp (x); });
}
} // namespace

void SidechainDetector::prepare (double newSampleRate, float highPassHz, CompressorType type)
{
    sampleRate = newSampleRate;
    peakCoefficient = Qelvar::dsp::secondsToCoefficient (sampleRate, 0.002);
    rmsTimeSmoothing = Qelvar::dsp::secondsToCoefficient (sampleRate, 0.012);
    fastTimeSmoothing = Qelvar::dsp::secondsToCoefficient (sampleRate, 0.008);

    rmsMs = 12.0f;
    fastMs = 3.0f;
    rmsCoefficientMemo.clear();
    fastCoefficientMemo.clear();
    rmsCoefficient = followerCoefficient (rmsCoefficientMemo, sampleRate, rmsMs);
    fastCoefficient = followerCoefficient (fastCoefficientMemo, sampleRate, fastMs);
    clearLevels();

    setHighPass (juce::jlimit (lowestHighPassHz, highestHighPassHz, highPassHz), true);
    // Remembered as asked for: the first call applies the limited frequency when the two differ.
    lastHighPassHz = highPassHz;
    setSidechainVoicing (type);
}

void SidechainDetector::snap (float highPassHz, CompressorType type) noexcept
{
    setSidechainVoicing (type);
    setHighPass (highPassHz, true);
}

void SidechainDetector::setSidechainVoicing (CompressorType type) noexcept
{
    const std::array<juce::IIRFilter*, 2> filters { &channels[0].voicing, &channels[1].voicing };
    // A gentle presence lift per type, so that each type hears the material its own way.
    traitsOf (type).sidechainVoicing.applyTo (filters, sampleRate);
}

void SidechainDetector::setHighPass (float frequencyHz, bool clearState) noexcept
{
    // The 20 kHz upper limit can lie above half the sample rate (16 kHz at a rate of 32 kHz),
    // where a high-pass cannot be designed.
    const auto coefficients
        = juce::IIRCoefficients::makeHighPass (sampleRate, Qelvar::dsp::belowNyquist (frequencyHz, sampleRate));
    for (auto& channel : channels)
    {
        channel.highPass.setCoefficients (coefficients);
        // A moving cutoff keeps the filter's memory, since clearing it mid-signal would put a jump
        // into the sidechain.
        if (clearState)
            channel.highPass.reset();
    }
}

void SidechainDetector::clearLevels() noexcept
{
    for (auto& channel : channels)
        channel.meanSquare1 = channel.meanSquare2 = channel.peak = channel.fast = 0.0f;
}

void SidechainDetector::beginBlock (float highPassHz) noexcept
{
    const auto frequency = juce::jlimit (lowestHighPassHz, highestHighPassHz, highPassHz);
    // Compared with the last applied frequency rather than the last requested one, so slow drift
    // adds up: after 100 Hz, 100.06 is ignored but 100.12 is applied.
    if (std::abs (frequency - lastHighPassHz) > highPassTolerance)
    {
        lastHighPassHz = frequency;
        setHighPass (frequency, false);
    }
}

void SidechainDetector::beginPeriod (int numSamples, float releaseMs, float releaseTargetMs) noexcept
{
    // Longer releases average the RMS over longer times (3 ... 24 ms).
    const auto rmsTarget = juce::jlimit (3.0f, 24.0f, 0.12f * releaseMs);
    // The target is 12 ms at a 100 ms release and stays at 3 ms below 25 ms and at 24 ms above 200
    // ms. The smoothing is scaled to the period's length, so the glide's speed does not hang on
    // how long periods are.
    rmsMs = Qelvar::dsp::onePoleStep (rmsMs, rmsTarget, Qelvar::dsp::coefficientOverSamples (rmsTimeSmoothing, numSamples));
    rmsCoefficient = followerCoefficient (rmsCoefficientMemo, sampleRate, rmsMs);

    // A release target of 4 ms gives 2 ms; from 6 ms up it stays at 3 ms.
    const auto fastTarget = juce::jlimit (1.0f, 3.0f, 0.5f * releaseTargetMs);
    fastMs = Qelvar::dsp::onePoleStep (fastMs, fastTarget, Qelvar::dsp::coefficientOverSamples (fastTimeSmoothing, numSamples));
    fastCoefficient = followerCoefficient (fastCoefficientMemo, sampleRate, fastMs);
}

bool SidechainDetector::resetIfNonFinite() noexcept
{
    // One sum tests all eight levels, since a NaN or infinity in any of them leaves it non-finite.
    auto sum = 0.0f;
    for (const auto& channel : channels)
        sum += channel.meanSquare1 + channel.meanSquare2 + channel.peak + channel.fast;
    if (std::isfinite (sum))
        return false;
    clearLevels();
    // The filters feed back their own state, so a NaN left there could spoil the cleared levels on
    // the next frame.
    for (auto& channel : channels)
    {
        channel.highPass.reset();
        channel.voicing.reset();
    }
    return true;
}
