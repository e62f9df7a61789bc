/*
 * Turns level and gain reduction into attack, hold and release values for one of four sets of
 * formulas. computeProgramTiming advances a fast and a slow level follower, reads the program
 * value from their difference, has familyTimes work out times in milliseconds, and converts those
 * for the sample rate. The followers live in ProgramDetectorState between calls, so prepare must
 * set their coefficients before the first one.
 */
#include "engine/ProgramTiming.h"

#include "engine/FastMath.h"
#include "engine/OnePole.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
using Qelvar::dsp::coefficientOverSamples;
using Qelvar::dsp::onePoleStep;

/** The three times of a family in ms, before they become coefficients. */
struct TimingMs
{
    float attack;
    float hold;
    float slowRelease;
    float fastRelease;
};

// The program value (p) measures how much the level is rising, the gain (g) how
// deep the compressor works: faster attacks on rising material, longer releases
// under deep gain reduction.
TimingMs familyTimes (int family, float p, float g, float gainDb, bool holdRuns) noexcept
{
    const auto q = 1.0f - p;
    switch (family)
    {
        case 0:
        {
            const auto r = 120.0f + 240.0f * q;
            // Blends from r without gain reduction to the longer time at full depth. With p = 1
            // and g = 0.5, x is 120 + 530 * 0.5 = 385, giving a slow release of 1001 ms and a fast
            // one of 69.3 ms.
            const auto x = r + (650.0f + 1950.0f * q - r) * g;
            return { 28.0f - 16.0f * p, 10.0f + 14.0f * q, juce::jmin (2.6f * x, 5000.0f), juce::jmax (0.18f * x, 25.0f) };
        }
        case 1:
        {
            const auto r = 260.0f - 100.0f * p;
            const auto x = r + (520.0f + 880.0f * q - r) * g;
            // Here the hold grows with p, while in the other cases it shrinks.
            return { 10.0f - 6.5f * p, 3.0f + 6.0f * p, juce::jmin (2.0f * x, 3500.0f), juce::jmax (0.25f * x, 8.0f) };
        }
        case 2:
        {
            const auto r = 340.0f - 140.0f * p;
            const auto x = (r + (750.0f + 950.0f * q - r) * g) * (1.0f + 0.2f * g);
            return { 22.0f - 16.0f * p, 4.0f + 10.0f * q, juce::jmin (2.0f * x, 3500.0f), juce::jmax (0.25f * x, 10.0f) };
        }
        default:
        {
            // Zero up to 8 dB of gain reduction and 1 from 14 dB on; 11 dB gives 0.5. It moves x
            // from a fixed 140 ms to a time that depends on depth.
            const auto e = juce::jlimit (0.0f, 1.0f, (juce::jlimit (0.0f, 24.0f, -gainDb) - 8.0f) / 6.0f);
            const auto x = 140.0f + e * ((1.0f + 0.55f * g) * 900.0f - 140.0f);
            const auto hold = (float) std::lround (6.0f + 10.0f * q) + (holdRuns ? 30.0f : 0.0f);
            return { 16.0f - 8.0f * p, hold, juce::jmin (2.0f * x, 3500.0f), juce::jmax (0.25f * x, 10.0f) };
        }
    }
}
} // namespace

void ProgramDetectorState::prepare (double sampleRate) noexcept
{
    fastCoefficient = Qelvar::dsp::timeConstantToCoefficient (sampleRate, 5.0f);
    slowCoefficient = Qelvar::dsp::timeConstantToCoefficient (sampleRate, 80.0f);
    riseCoefficient = Qelvar::dsp::timeConstantToCoefficient (sampleRate, 18.0f);
    fallCoefficient = Qelvar::dsp::timeConstantToCoefficient (sampleRate, 120.0f);
    restart (0.0f);
}

void ProgramDetectorState::restart (float level) noexcept
{
    // With both followers on the same level their difference is zero, so a restart does not read
    // as rising material.
    fast = level;
    slow = level;
    programValue = 0.0f;
    hold = 0;
}

ProgramTiming computeProgramTiming (int family, float level, float gainDb, double sampleRate,
                                    ProgramDetectorState& state, int numSamples) noexcept
{
    state.fast = onePoleStep (state.fast, level, coefficientOverSamples (state.fastCoefficient, numSamples));
    state.slow = onePoleStep (state.slow, level, coefficientOverSamples (state.slowCoefficient, numSamples));

    // A fast follower 0.1 above the slow one gives 0.6, and a lead of a sixth or more gives 1. A
    // falling level goes negative and is limited to 0.
    auto p = juce::jlimit (0.0f, 1.0f, (state.fast - state.slow) * 6.0f);
    if (family == 0)
    {
        // This family smooths p once more, rising with 18 ms and falling with 120 ms.
        const auto coefficient = p > state.programValue ? state.riseCoefficient : state.fallCoefficient;
        state.programValue = onePoleStep (state.programValue, p, coefficientOverSamples (coefficient, numSamples));
        p = state.programValue;
    }

    if (family == 3)
    {
        // A rising level holds the release back for 40 ms of audio.
        if (state.fast > state.slow)
            state.hold = (int) std::lround (0.04 * sampleRate);
        else
            state.hold = juce::jmax (state.hold - numSamples, 0);
    }

    // Full depth is reached at 12 dB of gain reduction; 6 dB gives 0.5, and positive gain counts
    // as 0.
    const auto g = juce::jlimit (0.0f, 1.0f, -gainDb / 12.0f);
    // The hold counter is updated before this call, so a rise already lengthens the hold in the
    // same call.
    const auto times = familyTimes (family, p, g, gainDb, state.hold > 0);

    ProgramTiming timing;
    timing.attack = Qelvar::dsp::timeConstantToCoefficient (sampleRate, times.attack);
    timing.fastRelease = Qelvar::dsp::timeConstantToCoefficient (sampleRate, times.fastRelease);
    timing.slowRelease = Qelvar::dsp::timeConstantToCoefficient (sampleRate, times.slowRelease);
    timing.hold = juce::jmax ((int) std::lround (times.hold * (float) sampleRate * 0.001f), 0);
    return timing;
}

int holdSamples (float amount, double sampleRate) noexcept
{
    // 4 to 8 ms: an amount of 0.5 gives 6 ms, or 288 samples at 48 kHz. prepareProgramFrames works
    // out the same hold for two channels at once, so the two must change together.
    const auto ms = 4.0f + 4.0f * juce::jlimit (0.0f, 1.0f, amount);
    return (int) std::lround (ms * sampleRate / 1000.0);
}
