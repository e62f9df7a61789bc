/*
 * Computes the gain that lifts quiet passages, sample by sample and channel by channel. An
 * envelope and the compressor's gain become a target boost in dB, a level follows that target
 * within fixed slopes, and the level becomes a linear gain. prepare must come first, since it sets
 * the coefficients and slopes for the sample rate, and beginCall opens each call. After that,
 * process does both steps at once, while followLevels leaves the conversion to the caller and
 * needs settleGains afterwards.
 */
#include "engine/DetailStage.h"

#include "engine/FastMath.h"
#include "engine/GainConversions.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{

// The share of the remaining distance kept per sample: 0.09 s at 48 kHz gives exp (-1 / 4320),
// about 0.99977. Time and rate must be above 0.
float onePoleCoefficient (double sampleRate, double seconds) noexcept
{
    return (float) std::exp (-1.0 / (seconds * sampleRate));
}

/** The release follows the compressor's, but never faster than 120 ms. */
float releaseTimeFor (float releaseMs) noexcept { return juce::jmax (120.0f, 2.5f * releaseMs); }

// The tiny offset keeps a silent envelope of 0 away from the logarithm of zero.
float envelopeDecibels (float envelope) noexcept { return Qelvar::dsp::fastGainToDecibels (envelope + 1.0e-20f); }
} // namespace

void DetailStage::prepare (double newSampleRate, float releaseMs) noexcept
{
    sampleRate = newSampleRate;
    riseCoefficient = onePoleCoefficient (sampleRate, 0.09);
    fastDecayCoefficient = onePoleCoefficient (sampleRate, 0.02);
    // Slopes per second become steps per sample: at 48 kHz the level rises at most 0.0005 dB,
    // falls at most 0.002 dB and falls fast at most 0.0125 dB.
    largestRise = (float) (24.0 / sampleRate);
    largestFall = (float) (96.0 / sampleRate);
    largestFastFall = (float) (600.0 / sampleRate);
    // A release of 100 ms gives 250 ms here; 40 ms would give 100 and is raised to 120.
    releaseTimeMs = releaseTimeFor (releaseMs);
    releaseCoefficient = onePoleCoefficient (sampleRate, releaseTimeMs / 1000.0);
    rest();
}

void DetailStage::beginCall (bool active, float releaseTargetMs) noexcept
{
    if (! active)
    {
        rest();
        return;
    }

    const auto timeMs = releaseTimeFor (releaseTargetMs);
    // The exponential is computed only when the time changes. A change made while the stage is
    // inactive is caught here on the next active call.
    if (timeMs != releaseTimeMs)
    {
        releaseTimeMs = timeMs;
        releaseCoefficient = onePoleCoefficient (sampleRate, timeMs / 1000.0);
    }
}

void DetailStage::rest() noexcept
{
    for (auto& channel : channels)
    {
        channel.level = 0.0f;
        channel.gain = 1.0f;
        channel.triggered = true;
    }
}

// The band keeps an envelope hovering at the threshold from switching between boost and fast
// decay. At -30 dB it sets at -30.25 and clears at -29.75; -30.1 changes nothing.
bool DetailStage::trigger (int channel, float envelopeDb, float thresholdDb) noexcept
{
    auto& triggered = channels[(std::size_t) channel].triggered;
    if (envelopeDb <= thresholdDb - triggerHysteresisDb)
        triggered = true;
    else if (envelopeDb >= thresholdDb + triggerHysteresisDb)
        triggered = false;
    return triggered;
}

// A smooth step over the width, which must be above 0. With amount 10, width 12 and an envelope 6
// dB below, x is 0.5 and the boost 5 dB.
float DetailStage::boost (float envelopeDb, float thresholdDb, float amountDb, float widthDb) noexcept
{
    const auto below = thresholdDb - envelopeDb;
    if (below <= 0.0f)
        return 0.0f;
    const auto x = juce::jlimit (0.0f, 1.0f, below / widthDb);
    return amountDb * (3.0f - 2.0f * x) * x * x;
}

float DetailStage::follow (int channel, float target, bool fastDecay) noexcept
{
    auto& level = channels[(std::size_t) channel].level;
    const auto k = fastDecay ? fastDecayCoefficient : (target > level ? riseCoefficient : releaseCoefficient);
    auto next = target + (level - target) * k;
    // The slope limits cap the exponential step. From level 0 toward 6 dB at 48 kHz that step
    // would be about 0.0014 dB, so the rise limit of 0.0005 applies.
    next = juce::jmax (level - (fastDecay ? largestFastFall : largestFall), juce::jmin (level + largestRise, next));
    level = juce::jmax (next, 0.0f);
    return level;
}

float DetailStage::gainOfLevel (float levelDb) noexcept
{
    return levelDb <= -100.0f ? 0.0f : Qelvar::dsp::decibelsToGain (levelDb);
}

float DetailStage::setGainFromLevel (int channel) noexcept
{
    auto& state = channels[(std::size_t) channel];
    state.gain = state.levelToGain.get (state.level, gainOfLevel);
    return state.gain;
}

void DetailStage::processChannel (int channel, float envelopeDb, float gainDb, float thresholdDb, float amountDb,
                                  float widthDb) noexcept
{
    // Gain in dB is negative when the compressor reduces: -10 counts as 10, -30 as 24, and a
    // positive gain as 0.
    const auto reduction = juce::jlimit (0.0f, deepestCountedReductionDb, -gainDb);
    const auto triggered = trigger (channel, envelopeDb, thresholdDb);
    const auto lift = triggered ? boost (envelopeDb, thresholdDb, amountDb, widthDb) : 0.0f;
    // A lift of 10 dB under 6 dB of reduction aims at 10 - 5.1 = 4.9 dB. A cleared trigger aims at
    // 0 with the fast decay.
    follow (channel, juce::jmax (0.0f, lift - reductionWithdrawn * reduction), ! triggered);
}

void DetailStage::process (float amount, const DetailInputs& in, bool stereo, bool linked, float (&gains)[2]) noexcept
{
    float levels[2];
    followLevels (amount, in, stereo, linked, levels);
    gains[0] = setGainFromLevel (0);
    gains[1] = stereo ? setGainFromLevel (1) : gains[0];
    // In mono the right channel keeps the left's gain, except while the boost decays away.
    if (! stereo && juce::jmax (amount, 0.0f) > smallestAmount)
        channels[1].gain = gains[0];
}

void DetailStage::followLevels (float amount, const DetailInputs& in, bool stereo, bool linked, float (&levels)[2]) noexcept
{
    auto& left = channels[0];
    auto& right = channels[1];
    const auto dt = juce::jmax (amount, 0.0f);

    if (dt <= smallestAmount)
    {
        // The control has reached 0 while its smoother still moves: the boost decays away.
        follow (0, 0.0f, true);
        follow (1, 0.0f, true);
    }
    else
    {
        // An amount of 5 gives a boost of up to 4.9 dB, reached 10.5 dB below the threshold.
        const auto [amountDb, widthDb] = shapeOf (dt);

        const auto leftDb = envelopeDecibels (in.envelope[0]);
        const auto rightDb = stereo && in.rightComputed ? envelopeDecibels (in.envelope[1]) : leftDb;

        if (stereo && linked)
        {
            // Louder envelope and deeper reduction both make for the smaller boost, so neither
            // channel is lifted more than its own values allow.
            const auto louderDb = juce::jmax (leftDb, rightDb);
            const auto deeperGainDb = juce::jmin (in.gainDb[0], in.gainDb[1]);
            processChannel (0, louderDb, deeperGainDb, in.thresholdDb, amountDb, widthDb);
            splitChannels();
        }
        else
        {
            processChannel (0, leftDb, in.gainDb[0], in.thresholdDb, amountDb, widthDb);
            if (stereo)
                processChannel (1, rightDb, in.gainDb[1], in.thresholdDb, amountDb, widthDb);
            else
                splitChannels();
        }
    }
    levels[0] = left.level;
    levels[1] = stereo ? right.level : left.level;
}

void DetailStage::settleGains() noexcept
{
    setGainFromLevel (0);
    setGainFromLevel (1);
}

void DetailStage::splitChannels() noexcept
{
    channels[1].gain = channels[0].gain;
    channels[1].level = channels[0].level;
    channels[1].triggered = channels[0].triggered;
}

// Taking the larger values keeps the boost of the more lifted channel from dropping at the switch.
void DetailStage::mergeChannels() noexcept
{
    const auto gain = juce::jmax (channels[0].gain, channels[1].gain);
    const auto level = juce::jmax (channels[0].level, channels[1].level);
    const auto triggered = channels[0].triggered || channels[1].triggered;
    for (auto& channel : channels)
    {
        channel.gain = gain;
        channel.level = level;
        channel.triggered = triggered;
    }
}
