/*
 * Moves the compressor's envelopes one sample at a time, with attack and release coefficients that
 * adapt to the material. computeTimings sets the timing of the left, right and linked paths from
 * the previous period's statistics. For each sample, followProgramLinked or followProgramChannel
 * condenses the readings into a Material, and followProgram smooths that path's coefficients and
 * steps its envelope. Detectors and coefficients belong to the paths, holds and release stages to
 * the channels. prepare must come first because the coefficients depend on its sample rate, and
 * relink carries the envelopes across a change of link mode.
 */
#include "engine/EnvelopeFollower.h"

#include "engine/FastMath.h"

#include <cmath>

namespace
{
using Qelvar::dsp::onePoleStep;

constexpr double relinkHoldSeconds = 0.05;

float crestFactor (const DetectorReading& reading) noexcept
{
    // Near silence the ratio means nothing and could divide by zero, so it counts as steady.
    // Otherwise a rectified 0.5 over an RMS of 0.25 gives 2.
    if (reading.rms <= 1.0e-9f)
        return 1.0f;
    return juce::jlimit (1.0f, 4.0f, reading.rectified / reading.rms);
}
} // namespace

void EnvelopeFollower::prepare (double newSampleRate, float releaseMs) noexcept
{
    sampleRate = newSampleRate;
    plainReleaseMemo.clear();
    releaseTimeSmoothing = Qelvar::dsp::secondsToCoefficient (sampleRate, 0.04);
    // A 10 ms time constant, 480 samples at 48 kHz, which gives about 0.9979 per sample.
    timingSmoothing = std::exp (-1.0 / (0.01 * sampleRate));
    crestSlowCoefficient = Qelvar::dsp::secondsToCoefficient (sampleRate, 0.04);
    crestFastCoefficient = Qelvar::dsp::secondsToCoefficient (sampleRate, 0.008);
    smoothedReleaseMs = releaseMs;
    // Needs sampleRate already set, since it prepares the path detectors with it.
    resetState();
}

void EnvelopeFollower::resetState() noexcept
{
    for (auto& channel : channels)
        channel = ChannelState();
    for (auto& path : paths)
    {
        path.detector.prepare (sampleRate);
        // A coefficient of 1 is the slowest; followProgram glides from here to the timing's
        // values.
        path.attack = path.fastRelease = path.slowRelease = 1.0;
    }
    linkedEnvelope = 0.0f;
    clearStatistics();
}

bool EnvelopeFollower::resetIfNonFinite() noexcept
{
    // A NaN or infinity in one term makes the whole sum non-finite, so a single test at the end
    // covers them all.
    auto sum = linkedEnvelope + smoothedReleaseMs;
    for (const auto& channel : channels)
        sum += channel.envelope + channel.crestSlow + channel.crestFast;
    for (const auto& path : paths)
        sum += (float) (path.attack + path.fastRelease + path.slowRelease) + path.detector.fast + path.detector.slow;

    if (std::isfinite (sum))
        return false;

    // resetState leaves the release time alone, so a bad one must be replaced here or the next
    // check would fail again.
    if (! std::isfinite (smoothedReleaseMs))
        smoothedReleaseMs = 100.0f;
    resetState();
    return true;
}

//==============================================================================
//==============================================================================
void EnvelopeFollower::computeTimings (CompressorType type, int numSamples) noexcept
{
    // Paths and statistics share the same index order, so p selects matching entries in both.
    const auto family = traitsOf (type).programTimingFamily;
    for (int p = AutoReleaseStatistics::left; p <= AutoReleaseStatistics::linked; ++p)
    {
        auto& path = paths[(size_t) p];
        path.timing = computeProgramTiming (family, previous.largestLevel[p], previous.deepestGainDb[p], sampleRate,
                                            path.detector, numSamples);
    }
}

void EnvelopeFollower::followCrest (ChannelState& channel, float rectified) noexcept
{
    // The fast average leads the slow one, so fast minus slow is positive while the signal rises
    // and negative while it falls.
    channel.crestSlow = onePoleStep (channel.crestSlow, rectified, crestSlowCoefficient);
    channel.crestFast = onePoleStep (channel.crestFast, rectified, crestFastCoefficient);
}

void EnvelopeFollower::followProgramLinked (const DetectorReading (&readings)[2], float releaseMs) noexcept
{
    auto& left = channels[0];
    auto& right = channels[1];
    followCrest (left, readings[0].rectified);
    followCrest (right, readings[1].rectified);

    // Each field takes the larger channel on its own, so the level may come from one channel and
    // the crest from the other.
    const Material material { juce::jmax (readings[0].level, readings[1].level),
                              juce::jmax (crestFactor (readings[0]), crestFactor (readings[1])),
                              juce::jmax (left.crestSlow, right.crestSlow),
                              juce::jmax (left.crestFast - left.crestSlow, right.crestFast - right.crestSlow) };

    // The left channel's holds and stages serve the linked path.
    followProgram (paths[AutoReleaseStatistics::linked], left, linkedEnvelope, material, releaseMs);
    // The right channel's own path doesn't run in linked mode. Copying the stage shares and the
    // envelope lets it carry on from the linked state after a switch to dual mono.
    right.stages.fractionA = left.stages.fractionA;
    right.stages.fractionB = left.stages.fractionB;
    left.envelope = right.envelope = linkedEnvelope;
}

void EnvelopeFollower::followProgramChannel (int index, const DetectorReading& reading, float releaseMs, bool mono) noexcept
{
    auto& channel = channels[(size_t) index];
    followCrest (channel, reading.rectified);
    if (mono)
    {
        // Keeps the second channel's crest averages in step with the one being followed.
        channels[1].crestSlow = channel.crestSlow;
        channels[1].crestFast = channel.crestFast;
    }

    const Material material { reading.level, crestFactor (reading), channel.crestSlow, channel.crestFast - channel.crestSlow };
    followProgram (paths[(size_t) index], channel, channel.envelope, material, releaseMs);
}

void EnvelopeFollower::followProgram (ProgramPath& path, ChannelState& counters, float& envelope,
                                      const Material& material, float releaseMs) noexcept
{
    // Maps the crest range 1 to 4 onto 0 to 1: a crest of 2.5 gives 0.5.
    const auto c = (material.crest - 1.0f) / 3.0f;
    setStageShares (counters.stages, c);

    // Near 1 for steady material, low for transients.
    const auto sustain = material.sustain;
    // Sustain 0.1 with rise 0.3 gives 0.25. A falling signal has a negative rise, which is
    // floored, so rho comes close to 1. Silence gives 0 and so counts as transient.
    const auto rho = sustain / (sustain + juce::jmax (material.rise, 1.0e-12f) + 1.0e-20f);
    // Zero up to rho 0.6, 0.154 at 0.8 and at most 0.308. The transience below mirrors it under
    // 0.4, up to 0.2, so between 0.4 and 0.6 neither acts.
    const auto steadiness = rho > 0.6f ? juce::jlimit (0.0f, 1.0f, (rho - 0.6f) / 0.4f) * 0.35f * 0.88f : 0.0f;
    const auto transience = rho < 0.4f ? juce::jlimit (0.0f, 1.0f, (0.4f - rho) / 0.4f) * 0.2f : 0.0f;

    const auto smooth = [this] (double state, double target) { return (state - target) * timingSmoothing + target; };
    // A high crest shrinks the coefficients and so speeds up attack and fast release, by factors
    // down to 0.75 and 0.6. The slow release is left unscaled.
    path.attack = smooth (path.attack, (1.0 - 0.25 * c) * path.timing.attack);
    path.fastRelease = smooth (path.fastRelease, (1.0 - 0.4 * c) * path.timing.fastRelease);
    path.slowRelease = smooth (path.slowRelease, path.timing.slowRelease);

    // Steady material releases more slowly, transients faster.
    const auto slow = path.slowRelease + (1.0 - path.slowRelease) * steadiness;
    // Full transience takes a fast coefficient of 0.99 to 0.792, while full steadiness takes a
    // slow one of 0.999 to about 0.9993.
    const auto fast = path.fastRelease + (0.001 - path.fastRelease) * transience;

    updateReleaseEnvelope (counters, envelope, material.level, path.attack, fast, slow, path.timing.hold, rho, releaseMs,
                           plainReleaseCoefficient (releaseMs));
}

void EnvelopeFollower::updateReleaseEnvelope (ChannelState& counters, float& envelope, float level, double attack,
                                              double fastRelease, double slowRelease, int timingHold, float sustainRatio,
                                              float releaseMs, float releaseFloorCoefficient) noexcept
{
    // At most an eighth of the first hold and at least one sample: a timing hold of 4800 caps it
    // at 600, and one below 8 gives 1.
    const auto secondHold = [&] { return juce::jmax (1, juce::jmin (holdSamples (sustainRatio, sampleRate), timingHold / 8)); };
    const auto releaseCoefficient = [&] (int stage) {
        // s runs from 0.35 to 0.45 with the sustain ratio. Stage 1 then moves at a quarter of
        // stage 2's speed: with slowRelease 0.999 and s 0.45 they get 0.99986 and 0.99945.
        const auto s = (double) juce::jlimit (0.0f, 0.999f, 0.35f + 0.1f * juce::jlimit (0.0f, 1.0f, sustainRatio));
        auto k = fastRelease;
        if (stage == 1)
            k = 1.0 - 0.25 * (1.0 - s) * (1.0 - slowRelease);
        else if (stage == 2)
            k = 1.0 - (1.0 - s) * (1.0 - slowRelease);
        // Never faster than the manual release.
        return juce::jmax ((double) releaseFloorCoefficient, k);
    };
    // The shares are those setStageShares stored for this same sample, so followProgram has to set
    // them before it gets here.
    const auto startStages = [&] {
        startReleaseStages (counters, releaseMs, counters.stages.fractionA, counters.stages.fractionB);
    };
    envelope = programStep (counters, envelope, level, (float) attack, timingHold, secondHold, startStages,
                            releaseCoefficient);
}

void EnvelopeFollower::startReleaseStages (ChannelState& channel, float releaseMs, float fractionA, float fractionB) noexcept
{
    channel.stages.start (releaseMs, fractionA, fractionB, sampleRate);
}

//==============================================================================
void EnvelopeFollower::relink (bool toDualMono, bool stereo) noexcept
{
    // Holds left over from the old mode are cut to 50 ms, 2400 samples at 48 kHz; shorter ones
    // keep their length.
    const auto holdLimit = (int) std::lround (relinkHoldSeconds * sampleRate);
    for (auto& channel : channels)
    {
        channel.hold1 = juce::jmin (channel.hold1, holdLimit);
        channel.hold2 = juce::jmin (channel.hold2, holdLimit);
    }

    auto& left = channels[0];
    auto& right = channels[1];
    // Without stereo only the left envelope counts, since the right one may be out of date.
    const auto linkedLevel = stereo ? juce::jmax (left.envelope, right.envelope) : left.envelope;
    if (! toDualMono)
        left.envelope = right.envelope = linkedLevel;

    // The detectors restart after the envelopes are merged, so they begin at the levels the new
    // mode continues from. All three restart, whichever mode comes next.
    paths[AutoReleaseStatistics::left].detector.restart (left.envelope);
    paths[AutoReleaseStatistics::right].detector.restart (right.envelope);
    paths[AutoReleaseStatistics::linked].detector.restart (linkedLevel);
    linkedEnvelope = linkedLevel;
    // The running period took its timing at its start; what it learns goes on.
}
