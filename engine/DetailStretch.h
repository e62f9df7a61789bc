#pragma once

// The detail stage of dual mono over a stretch whose amount and threshold rest.
// Each frame's envelope level in dB, the boost and the withdrawn reduction read the
// compressor alone: they go first, four frames at a time. What is left, the trigger
// and the levels with their rise and fall limits, runs frame by frame with both
// channels in one register.

#include "engine/DetailStage.h"
#include "engine/FastMath.h"

inline void DetailStage::followDualMonoStretch (const Qelvar::dsp::StereoFloat* envelopes, const float* leftGainDb,
                                                const float* rightGainDb, int numSamples, float amount, float thresholdDb,
                                                float* leftLevels, float* rightLevels) noexcept
{
    using Qelvar::dsp::StereoFloat;
    namespace q = Qelvar::dsp;
    const auto [amountDb, widthDb] = shapeOf (juce::jmax (amount, 0.0f));
    const StereoFloat zero (0.0f), unit (1.0f), threshold (thresholdDb);
    const StereoFloat setBelow (thresholdDb - triggerHysteresisDb), clearAbove (thresholdDb + triggerHysteresisDb);

    // Frames i and i + 1, left and right of each side by side.
    const auto pairOf = [&] (const StereoFloat* frames, __m128 leftDb, __m128 rightDb) {
        const auto envelopeDb = StereoFloat (
            q::fastGainToDecibels (_mm_add_ps (_mm_movelh_ps (frames[0].v, frames[1].v), _mm_set1_ps (1.0e-20f))));
        const auto gainDb = StereoFloat (_mm_unpacklo_ps (leftDb, rightDb));
        const auto reduction = q::jlimit (zero, StereoFloat (deepestCountedReductionDb), -gainDb);

        // boost (): nothing at or above the threshold.
        const auto below = threshold - envelopeDb;
        const auto x = q::jlimit (zero, unit, below / StereoFloat (widthDb));
        const auto boost = q::select (below <= zero, zero, StereoFloat (amountDb) * (StereoFloat (3.0f) - StereoFloat (2.0f) * x) * x * x);

        const auto withdrawn = StereoFloat (reductionWithdrawn) * reduction;
        return FramePair { (envelopeDb <= setBelow).m, (envelopeDb >= clearAbove).m, q::jmax (zero, boost - withdrawn).v };
    };

    for (int start = 0; start < numSamples; start += stretchLength)
    {
        const auto n = juce::jmin (stretchLength, numSamples - start);
        const auto* env = envelopes + start;
        for (int i = 0; i < n; i += 4)
        {
            const auto leftDb = _mm_load_ps (leftGainDb + start + i);
            const auto rightDb = _mm_load_ps (rightGainDb + start + i);
            framePairs[(size_t) i / 2] = pairOf (env + i, leftDb, rightDb);
            framePairs[(size_t) i / 2 + 1] = pairOf (env + i + 2, _mm_movehl_ps (leftDb, leftDb), _mm_movehl_ps (rightDb, rightDb));
        }

        auto& left = channels[0];
        auto& right = channels[1];
        auto level = StereoFloat (left.level, right.level);
        auto triggered = _mm_castsi128_ps (_mm_setr_epi32 (left.triggered ? -1 : 0, right.triggered ? -1 : 0, 0, 0));
        const StereoFloat rise (riseCoefficient), release (releaseCoefficient), fastDecay (fastDecayCoefficient);
        const StereoFloat largestStepUp (largestRise), fall (largestFall), fastFall (largestFastFall);
        const auto step = [&] (__m128 sets, __m128 clears, __m128 triggeredTarget) {
            // trigger (): set below the threshold's band, cleared above it, kept within.
            triggered = _mm_or_ps (sets, _mm_andnot_ps (clears, triggered));
            const q::StereoMask held { triggered };
            // Released, the target is jmax (0, -withdrawn): 0, since the withdrawn reduction
            // is never negative (and a NaN gives 0 too).
            const auto target = q::select (held, triggeredTarget, zero);
            // follow (): a released trigger decays fast.
            const auto k = q::select (held, q::select (target > level, rise, release), fastDecay);
            const auto next = target + (level - target) * k;
            const auto limited = q::jmax (level - q::select (held, fall, fastFall), q::jmin (level + largestStepUp, next));
            level = q::jmax (limited, zero);
        };
        const auto later = [] (__m128 frames) { return _mm_movehl_ps (frames, frames); };
        for (int i = 0; i < n; i += 2)
        {
            const auto& pair = framePairs[(size_t) i / 2];
            step (pair.sets, pair.clears, pair.triggeredTarget);
            leftLevels[start + i] = level.left();
            rightLevels[start + i] = level.right();
            if (i + 1 == n)
                break;
            step (later (pair.sets), later (pair.clears), later (pair.triggeredTarget));
            leftLevels[start + i + 1] = level.left();
            rightLevels[start + i + 1] = level.right();
        }

        left.level = level.left();
        right.level = level.right();
        const auto triggers = _mm_movemask_ps (triggered);
        left.triggered = (triggers & 1) != 0;
        right.triggered = (triggers & 2) != 0;
    }
}
