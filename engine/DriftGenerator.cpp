/*
 * Fills one frame of small gain, release and threshold variations per call from five random
 * walkers. prepare sets the sample rate and draws each walker's period. nextFrame then derives the
 * depths from the drive, moves the walkers and copies their values into the frame's slots. All
 * draws share one random generator, so their order decides which walker gets which number.
 */
#include "engine/DriftGenerator.h"

#include <cmath>

namespace
{
constexpr float linkedDepthPerDrive = 0.0003f;
constexpr float dualMonoDepthPerDrive = 0.003f;
constexpr float levelDepthScale = 0.8f;
constexpr float releaseDepthScale = 0.5f;
constexpr float walkerRangeInDepths = 5.0f;
constexpr float largestOffsetDb = 0.02f;

float drawPeriodMs (juce::Random& random, float shortestMs, float spreadMs)
{
    return std::fmax (shortestMs + spreadMs * random.nextFloat(), 1.0f);
}

void restart (DriftWalker& walker, float periodMs)
{
    walker.periodMs = periodMs;
    walker.value = 1.0f;
    walker.target = 1.0f;
    // Zero makes the first advance draw a target at once.
    walker.countdown = 0;
}
} // namespace

float driftOffsetDb (float walkerValue) noexcept
{
    // The inner limit keeps the logarithm finite. A value of 1.001 gives about 0.0087 dB, while
    // 1.01 would give 0.086 dB and is held to 0.02.
    const auto offset = 20.0f * std::log10 (juce::jlimit (0.5f, 2.0f, walkerValue));
    return juce::jlimit (-largestOffsetDb, largestOffsetDb, offset);
}

void DriftGenerator::prepare (double newSampleRate)
{
    // A zero, negative or NaN rate falls back to 44100.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    random.setSeedRandomly();

    // The draws go in this order: common, left, right, level, release.
    const auto commonMs = drawPeriodMs (random, 6.0f, 4.0f);
    const auto leftMs = drawPeriodMs (random, 4.0f, 4.0f);
    const auto rightMs = drawPeriodMs (random, 4.0f, 4.0f);
    const auto levelMs = drawPeriodMs (random, 3.0f, 3.0f);
    const auto releaseMs = drawPeriodMs (random, 8.0f, 4.0f);

    restart (common, commonMs);
    restart (left, leftMs);
    restart (right, rightMs);
    restart (level, levelMs);
    restart (release, releaseMs);
}

void DriftGenerator::advanceWalker (DriftWalker& walker, int numSamples) noexcept
{
    if (walker.countdown <= 0)
    {
        walker.target = 1.0f + (2.0f * random.nextFloat() - 1.0f) * walker.depth;
        // Draws 0, 1 or 2 further calls, so a target lasts one to three calls.
        walker.countdown = random.nextInt (3);
    }
    else
    {
        --walker.countdown;
    }

    const auto periodSamples = std::fmax ((double) walker.periodMs * 0.001 * sampleRate, 1.0);
    // One step covers the whole call: 480 samples against a 288-sample period give c = 0.19, so
    // the walker covers 81 % of the distance.
    const auto c = (float) std::exp (-(double) juce::jmax (numSamples, 1) / periodSamples);
    walker.value += (1.0f - c) * (walker.target - walker.value);

    const auto range = walkerRangeInDepths * walker.depth;
    // The depth may have shrunk since the target was drawn. At depth 0 the range is 0, which puts
    // the value at exactly 1 whatever the target.
    walker.value = juce::jlimit (1.0f - range, 1.0f + range, walker.value);
}

void DriftGenerator::nextFrame (DriftFrame& frame, bool dualMono, float drive, int numSamples) noexcept
{
    frame.setNeutral();

    // fmax also turns a negative or NaN drive into depth 0.
    const auto d = std::fmax (drive * (dualMono ? dualMonoDepthPerDrive : linkedDepthPerDrive), 0.0f);
    common.depth = d;
    left.depth = d;
    right.depth = d;
    level.depth = levelDepthScale * d;
    release.depth = releaseDepthScale * d;

    advanceWalker (common, numSamples);
    advanceWalker (level, numSamples);
    advanceWalker (release, numSamples);
    // In linked mode these two stand still and use no random draws.
    if (dualMono)
    {
        advanceWalker (left, numSamples);
        advanceWalker (right, numSamples);
    }

    const auto leftSource = dualMono ? left.value : common.value;
    const auto rightSource = dualMono ? right.value : common.value;
    for (auto slot : { DriftFrame::inputGainLeft, DriftFrame::driveGainLeft, DriftFrame::sidechainGainLeft,
                       DriftFrame::transformerGainLeft })
    {
        frame[slot] = leftSource;
        // Relies on the enum placing each right slot directly after its left one.
        frame[(DriftFrame::Slot) (slot + 1)] = rightSource;
    }

    frame[DriftFrame::outputLevel] = level.value;
    frame[DriftFrame::releaseTimeFactor] = std::pow (release.value, 0.3f);

    // Mirroring about 1 flips the sign at random: 1.001 becomes 0.999, so the threshold moves with
    // or against the output level.
    const auto mirrored = random.nextBool() ? level.value : 2.0f - level.value;
    frame[DriftFrame::thresholdOffsetDb] = driftOffsetDb (mirrored);
}
