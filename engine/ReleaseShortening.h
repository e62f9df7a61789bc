#pragma once

#include "engine/FastMath.h"

#include <juce_core/juce_core.h>

#include <emmintrin.h>

#include <cmath>
#include <limits>

/** The manual release near a threshold: up to 15 % shorter within 6 dB of it, in
    proportion to the closeness in dB,

        ms = releaseMs * (1 - 0.15 * max (0, 1 - |6.0206 * fastLog2 (e) - threshold| / 6)),

    held to 10 ... 1500 ms, and its coefficient decaySamplesToCoefficient (samples of ms).

    The next sample's envelope waits on the coefficient, and that chain (the logarithm's
    two polynomials and division, the division by 6, the decay time in double) is long.
    The coefficient is therefore also predicted by a short chain that gives the same
    float almost always, and the step goes on with the prediction while the processor
    checks it against the coefficient itself: the check is a branch, predicted to hold,
    so the next samples need not wait for it. Where the two differ the coefficient
    itself is taken, so the result is that of the long chain, bit for bit. */
class ReleaseShortening
{
public:
    /** The shortening at threshold `thresholdDb` (plus the threshold's own lowering). */
    static ReleaseShortening at (float thresholdDb) noexcept
    {
        // The band is widened by a margin far beyond the error of the fast logarithm.
        constexpr double reachDb = 6.0 + 0.05;
        ReleaseShortening s;
        s.thresholdDb = thresholdDb;
        s.lowest = (float) std::pow (10.0, ((double) thresholdDb - reachDb) / 20.0);
        s.highest = (float) std::pow (10.0, ((double) thresholdDb + reachDb) / 20.0);
        s.thresholdTerm = 0.025f * thresholdDb;
        return s;
    }

    /** False well away from the threshold, where nothing shortens (true for NaN). */
    bool reaches (float e) const noexcept { return ! (e < lowest || e > highest); }

    /** The release coefficient of an envelope `e` the band reaches, at `releaseMs`. */
    float coefficient (float e, float releaseMs, double sampleRate) const noexcept
    {
        const auto predicted = predictedCoefficient (e, releaseMs, sampleRate);
        auto exact = exactCoefficient (e, releaseMs, sampleRate);
        if (__builtin_expect (predicted != exact, 0))
        {
            // An empty statement the compiler must keep: this stays a branch rather
            // than a select that would make the step wait on the long chain.
            asm volatile ("" : "+x"(exact));
            return exact;
        }
        return predicted;
    }

    /** The coefficient as the long chain gives it. */
    float exactCoefficient (float e, float releaseMs, double sampleRate) const noexcept
    {
        // No step is taken that cannot change the result: within the band the envelope
        // lies far above the 1e-20 fastGainToDecibels holds gains to, the closeness is
        // never above 1 (its upper limit only passes NaN on), and 10 ms lasts far
        // longer than the one sample decayTimeToCoefficient holds a time to.
        const auto envelopeDb = Qelvar::dsp::fastLog2 (e) * 6.0206f;
        const auto closeness = 1.0f - std::abs (envelopeDb - thresholdDb) / 6.0f;
        const auto shortening = Qelvar::dsp::heldBetween (0.0f, 1.0f, closeness) * 0.15f;
        const auto ms = Qelvar::dsp::heldBetween (shortestMs, longestMs, (1.0f - shortening) * releaseMs);
        return Qelvar::dsp::decaySamplesToCoefficient (Qelvar::dsp::samplesOfMs (sampleRate, ms));
    }

    /** The coefficient by the short chain: the same time worked out as one fraction.
        With fastLog2 (e) = 1.442695 * n / d + exponent (its rational on the mantissa),

            ms = releaseMs * min (d, 0.85 d + |b n + (0.150515 exponent - 0.025 threshold) d|) / d

        (b = 0.150515 * 1.442695), so the argument of padeExp, -6.907755 / samples of ms,
        is that of releaseMs itself times d / min (...): one division where the long
        chain takes three, no step in double, the polynomials by Estrin's scheme. Its
        roundings differ, so its argument is off by a few units in the last place, which
        moves the coefficient in a few samples in a thousand. */
    float predictedCoefficient (float e, float releaseMs, double sampleRate) const noexcept
    {
        const auto fraction = closenessFraction (e);
        if (releaseMs >= shortestUnheldMs && releaseMs <= longestMs)
            return predictedPadeExp (plainArgument (sampleRate, releaseMs) * fraction.d / fraction.held);

        // Short or long enough for the limits to hold it: the time itself is needed.
        const auto ms = juce::jlimit (shortestMs, longestMs, releaseMs * fraction.held / fraction.d);
        return predictedPadeExp (plainArgument (sampleRate, ms));
    }

    float thresholdDb = std::numeric_limits<float>::quiet_NaN();

    /** The manual release's limits, shortened or not. */
    static constexpr float shortestMs = 10.0f;
    static constexpr float longestMs = 1500.0f;

private:
    // Down to here even the full 15 % keeps the time above the shortest.
    static constexpr float shortestUnheldMs = shortestMs / 0.85f;

    /** The argument of padeExp for `releaseMs` itself, as decaySamplesToCoefficient takes it. */
    static float plainArgument (double sampleRate, float releaseMs) noexcept
    {
        return (float) (-6.907755 / Qelvar::dsp::samplesOfMs (sampleRate, releaseMs));
    }

    /** padeExp's [4/4] form with each polynomial in two halves side by side. Its last
        step, the sum with 1680, rounds far more coarsely than any step before it, so the
        two orders of evaluation round alike in all but a few cases in ten thousand. */
    static float predictedPadeExp (float x) noexcept
    {
        const auto x2 = x * x;
        const auto numerator = (x * (180.0f * x + 840.0f) + x2 * (20.0f * x + x2)) + 1680.0f;
        const auto denominator = (x * (180.0f * x - 840.0f) + x2 * (x2 - 20.0f * x)) + 1680.0f;
        return numerator / denominator;
    }

    /** ms / releaseMs as held / d. */
    struct Fraction
    {
        float held, d;
    };

    Fraction closenessFraction (float e) const noexcept
    {
        // The mantissa in 0.5 ... 1 and its exponent, as fastLog2 splits a positive normal
        // float, by bit masks in the vector register (no trip through an integer one;
        // spread to every lane, which costs no such trip either, unlike clearing them).
        const auto x = _mm_set1_ps (e);
        const auto bits = _mm_castps_si128 (x);
        const auto exponent = _mm_cvtss_f32 (_mm_cvtepi32_ps (_mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (126))));
        const auto mantissa = _mm_or_ps (_mm_and_ps (x, _mm_castsi128_ps (_mm_set1_epi32 ((int) 0x807fffffu))),
                                         _mm_castsi128_ps (_mm_set1_epi32 (0x3f000000)));
        const auto m = _mm_cvtss_f32 (mantissa) - 1.0f;

        constexpr auto b = 0.15f * (6.0206f / 6.0f) * 1.442695f;
        constexpr auto c = 0.85f;
        const auto m2 = m * m;
        const auto m3 = m2 * m;
        const auto m4 = m2 * m2;
        const auto n = ((b * 7560.0f) * m + (b * 15120.0f) * m2)
                       + (((b * 2310.0f) * m + b * 9870.0f) * m3 + ((b * 137.0f) * m) * m4);
        const auto d = (18900.0f * m + 7560.0f) + ((6300.0f * m + 16800.0f) * m2 + (30.0f * m + 900.0f) * m4);
        const auto d85 = ((c * 18900.0f) * m + c * 7560.0f)
                         + (((c * 6300.0f) * m + c * 16800.0f) * m2 + ((c * 30.0f) * m + c * 900.0f) * m4);

        const auto offset = exponent * (0.15f * (6.0206f / 6.0f)) - thresholdTerm;
        const auto shortened = d85 + std::abs (n + offset * d);
        return { shortened < d ? shortened : d, d };
    }

    float lowest = 0.0f;
    float highest = 0.0f;
    float thresholdTerm = 0.0f;
};
