#pragma once

#include "engine/GainComputer.h"
#include "engine/StereoFloat.h"
#include "engine/VectorExp.h"

/** The gain computer on four envelope levels at once, for the passes where no
    sample waits on the one before. Every step is the scalar curve's own float
    operation in the same order, lane by lane (the StereoFloat operations act on
    all four lanes), with the library's logarithm and the vector exponential, so
    each lane is bit for bit the scalar computer's answer. */
namespace vectorGainComputer
{
using Lanes = Qelvar::dsp::StereoFloat;

struct Readings
{
    __m128 gain, decibels;
};

namespace detail
{
inline Lanes smoothStep (Lanes x) noexcept
{
    x = Qelvar::dsp::jlimit (Lanes (0.0f), Lanes (1.0f), x);
    return (Lanes (3.0f) - Lanes (2.0f) * x) * x * x;
}

inline Lanes ratioFor (const CompressorTypeTraits& traits, Lanes overDb) noexcept
{
    if (traits.ratioRisesInSteps)
        return Lanes (traits.ratioAtThreshold) + Lanes (0.5f) * smoothStep ((overDb - Lanes (8.0f)) / Lanes (6.0f))
               + Lanes (1.25f) * smoothStep ((overDb - Lanes (14.0f)) / Lanes (10.0f));
    const auto over12 = Qelvar::dsp::jmin (overDb, Lanes (12.0f)) / Lanes (12.0f);
    return Lanes (traits.ratioAtThreshold) + Lanes (traits.ratioRiseOver12Db) * over12;
}

/** Levels raised off 0, as the scalar computer's levelToDecibels raises them. */
inline Lanes raised (Lanes level) noexcept { return level + Lanes (1.0e-20f); }

/** The rest of levelToDecibels, given the raised levels and their natural logarithms. */
inline Lanes decibelsOfRaised (Lanes raisedLevel, Lanes logarithm) noexcept
{
    const auto decibels = Qelvar::dsp::jmax (Lanes (8.68588963f) * logarithm, Lanes (gainComputer::levelFloorDb));
    return Qelvar::dsp::select (raisedLevel > Lanes (0.0f), decibels, Lanes (gainComputer::levelFloorDb));
}

inline Lanes levelToDecibels (Lanes level) noexcept
{
    const auto raisedLevel = raised (level);
    alignas (16) float logarithms[4];
    _mm_store_ps (logarithms, raisedLevel.v);
    for (auto& x : logarithms)
        x = std::log (x);
    return decibelsOfRaised (raisedLevel, Lanes (_mm_load_ps (logarithms)));
}

inline Lanes slopeAt (const CompressorTypeTraits& traits, Lanes overDb) noexcept
{
    return Lanes (1.0f) - Lanes (1.0f) / ratioFor (traits, Qelvar::dsp::jmax (overDb, Lanes (0.0f)));
}
} // namespace detail

/** A type's curve, with the slope it settles at: from 12 dB above the threshold (24 dB
    for the ratio that rises in steps) every smoothstep and limit of ratioFor holds at 1,
    so every level there has the same ratio, bit for bit. */
struct Curve
{
    explicit Curve (const CompressorTypeTraits& type) noexcept
        : traits (type), settlesAtDb (type.ratioRisesInSteps ? 24.0f : 12.0f), settledSlope (detail::slopeAt (type, settlesAtDb))
    {
    }

    const CompressorTypeTraits& traits;
    Lanes settlesAtDb, settledSlope;
};

namespace detail
{
inline Lanes curveDb (Lanes overDb, Lanes kneeWidth, const Curve& curve) noexcept
{
    const auto halfKnee = Lanes (0.5f) * kneeWidth;
    const auto hard = kneeWidth < Lanes (1.0e-6f);
    // Deep in the compression the divisions of the slope and the knee are skipped
    // where no lane needs them.
    const auto settled = _mm_movemask_ps ((overDb >= curve.settlesAtDb).m) == 15;
    const auto slope = settled ? curve.settledSlope : slopeAt (curve.traits, overDb);
    const auto full = -slope * overDb;

    const auto atOrBelowHard = _mm_and_ps (hard.m, (overDb <= Lanes (0.0f)).m);
    const auto atOrBelowSoft = _mm_andnot_ps (hard.m, (overDb <= -halfKnee).m);
    const auto untouched = _mm_or_ps (atOrBelowHard, atOrBelowSoft);
    const auto fullSlope = hard || overDb >= halfKnee;
    if (_mm_movemask_ps (_mm_or_ps (fullSlope.m, untouched)) == 15)
        return _mm_andnot_ps (untouched, full.v);

    const auto intoKnee = overDb + halfKnee;
    const auto inKnee = -slope * intoKnee * intoKnee / (Lanes (2.0f) * kneeWidth);
    const auto bent = Qelvar::dsp::select (fullSlope, full, inKnee);
    return _mm_andnot_ps (untouched, bent.v);
}
} // namespace detail

/** The gain changes in dB for four levels given in dB (levelToDecibels), each with
    its own threshold and knee hardness, all of one compressor type; no change is +0 dB. */
inline __m128 decibelsOfLevels (Lanes levelDb, Lanes thresholdDb, Lanes kneeHardness, const Curve& curve) noexcept
{
    using namespace detail;
    const auto kneeWidth = (Qelvar::dsp::jmax (-thresholdDb, Lanes (0.0f)) * Lanes (0.35f) + Lanes (2.5f))
                           * (Lanes (1.0f) - kneeHardness);
    const auto g = Qelvar::dsp::jmax (curveDb (levelDb - thresholdDb, kneeWidth, curve),
                                      Lanes (gainComputer::deepestReductionDb));
    const auto decibels = g * Qelvar::dsp::jlimit (Lanes (0.85f), Lanes (1.0f), Lanes (1.0f) - Lanes (0.01f) * Qelvar::dsp::abs (g));
    // -0 dB reads as +0 dB, as the scalar computer answers it.
    return _mm_andnot_ps (_mm_cmpeq_ps (decibels.v, _mm_setzero_ps()), decibels.v);
}

/** The natural exponents of the linear gains of four gain changes in dB (decibelsOfLevels).
    No change is +0 dB, whose exponent is +0: e^0 is exactly 1, as the scalar computer answers it. */
inline __m128 exponentsOfDecibels (__m128 decibels) noexcept { return _mm_mul_ps (decibels, _mm_set1_ps (0.115129255f)); }

/** The gains and their values in dB for four levels given in dB (levelToDecibels),
    each with its own threshold and knee hardness, all of one compressor type. */
inline Readings readingsOfDecibels (Lanes levelDb, Lanes thresholdDb, Lanes kneeHardness,
                                    const CompressorTypeTraits& traits) noexcept
{
    const auto decibels = decibelsOfLevels (levelDb, thresholdDb, kneeHardness, Curve (traits));
    return { Qelvar::dsp::vectorExp::exp (exponentsOfDecibels (decibels)), decibels };
}

/** The gains and their values in dB for four levels, each with its own threshold
    and knee hardness, all of one compressor type. */
inline Readings readingsOf (Lanes level, Lanes thresholdDb, Lanes kneeHardness, const CompressorTypeTraits& traits) noexcept
{
    return readingsOfDecibels (detail::levelToDecibels (level), thresholdDb, kneeHardness, traits);
}
} // namespace vectorGainComputer
