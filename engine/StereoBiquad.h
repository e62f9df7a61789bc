#pragma once

#include "engine/StereoFloat.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** A juce::IIRFilter whose state the engine can take into registers for a block
    and hand back afterwards. Coefficients are set and cleared exactly as JUCE
    does it (setCoefficients, reset); only the sample loop runs outside it. */
class BiquadFilter : public juce::IIRFilter
{
public:
    const float* coefficientArray() const noexcept { return coefficients.coefficients; }
    float& firstState() noexcept { return v1; }
    float& secondState() noexcept { return v2; }
};

/** The coefficients and state of a left and right filter side by side, as a value:
    a copy held in a local variable of a sample loop stays in registers. */
struct StereoBiquadSection
{
    using StereoFloat = Qelvar::dsp::StereoFloat;

    StereoFloat b0, b1, b2, a1, a2, s1, s2;

    /** juce::IIRFilter::processSingleSampleRaw on both lanes, its snap to zero included. */
    StereoFloat process (StereoFloat in) noexcept
    {
        const auto out = Qelvar::dsp::snapToZero (b0 * in + s1);
        s1 = b1 * in - a1 * out + s2;
        s2 = b2 * in - a2 * out;
        return out;
    }

    /** process for a sample loop whose recurrence runs through this filter: the same
        result, with the snap to zero off the chain. The snap changes nothing unless a
        sum lies within 1e-8 of 0 (or is NaN), so the next state is worked out from the
        sum itself while a branch, predicted not to snap, checks it: the next sample
        need not wait for the check. A run of near-silence takes the other way, which
        the branch soon predicts too. */
    StereoFloat processPredictingNoSnap (StereoFloat in) noexcept
    {
        auto out = b0 * in + s1;
        const auto beyondSnap = Qelvar::dsp::abs (out) > StereoFloat (1.0e-8f);
        if (__builtin_expect (_mm_movemask_ps (beyondSnap.m) != 0xf, 0))
        {
            // An empty statement the compiler must keep: this stays a branch rather
            // than a select that would make the state wait on the check.
            asm volatile ("" : "+x"(out.v));
            out = Qelvar::dsp::snapToZero (out);
        }
        s1 = b1 * in - a1 * out + s2;
        s2 = b2 * in - a2 * out;
        return out;
    }
};

/** Two sections in one register for filters that take the same frame: `first` in
    lanes 0 and 1, `second` in lanes 2 and 3 (each StereoFloat repeats its frame
    there). One step of the pair is one step of each, lane by lane. */
inline StereoBiquadSection pairedSections (const StereoBiquadSection& first, const StereoBiquadSection& second) noexcept
{
    const auto pair = [] (Qelvar::dsp::StereoFloat a, Qelvar::dsp::StereoFloat b) {
        return Qelvar::dsp::StereoFloat (_mm_movelh_ps (a.v, b.v));
    };
    return { pair (first.b0, second.b0), pair (first.b1, second.b1), pair (first.b2, second.b2), pair (first.a1, second.a1),
             pair (first.a2, second.a2), pair (first.s1, second.s1), pair (first.s2, second.s2) };
}

/** The state of a pair back into its two sections. */
inline void takePairedState (const StereoBiquadSection& pair, StereoBiquadSection& first, StereoBiquadSection& second) noexcept
{
    first.s1 = _mm_movelh_ps (pair.s1.v, pair.s1.v);
    first.s2 = _mm_movelh_ps (pair.s2.v, pair.s2.v);
    second.s1 = _mm_movehl_ps (pair.s1.v, pair.s1.v);
    second.s2 = _mm_movehl_ps (pair.s2.v, pair.s2.v);
}

/** The left and right filter of a pair, run together: the arithmetic and the
    snap to zero of juce::IIRFilter::processSingleSampleRaw, with coefficients
    and state held in registers while a block runs. */
class StereoBiquad
{
public:
    using StereoFloat = Qelvar::dsp::StereoFloat;

    StereoBiquad (BiquadFilter& leftFilter, BiquadFilter& rightFilter) noexcept : left (leftFilter), right (rightFilter)
    {
        const auto* l = left.coefficientArray();
        const auto* r = right.coefficientArray();
        section.b0 = { l[0], r[0] };
        section.b1 = { l[1], r[1] };
        section.b2 = { l[2], r[2] };
        section.a1 = { l[3], r[3] };
        section.a2 = { l[4], r[4] };
        section.s1 = { left.firstState(), right.firstState() };
        section.s2 = { left.secondState(), right.secondState() };
    }

    StereoFloat process (StereoFloat in) noexcept { return section.process (in); }

    /** True while the pair passes every frame unchanged: unity coefficients (b0 = 1,
        b1 = a1, b2 = a2, as JUCE's shelves and peaks give at 0 dB) and no state.
        A frame within 1e-8 of 0 would still leave state behind (see passesThrough). */
    bool passesUnchanged() const noexcept
    {
        using Qelvar::dsp::StereoFloat;
        const auto& s = section;
        const auto unity = _mm_and_ps (_mm_and_ps (_mm_cmpeq_ps (s.b0.v, StereoFloat (1.0f).v), _mm_cmpeq_ps (s.b1.v, s.a1.v)),
                                       _mm_and_ps (_mm_cmpeq_ps (s.b2.v, s.a2.v),
                                                   _mm_and_ps (_mm_cmpeq_ps (s.s1.v, _mm_setzero_ps()),
                                                               _mm_cmpeq_ps (s.s2.v, _mm_setzero_ps()))));
        return (_mm_movemask_ps (unity) & 3) == 3;
    }

    /** Whether a filter that passesUnchanged gives `in` back bit for bit and keeps
        its state at 0: every channel's sample lies beyond the snap to zero. */
    static bool passesThrough (StereoFloat in) noexcept
    {
        const auto beyondSnap = Qelvar::dsp::abs (in) > StereoFloat (1.0e-8f);
        return (_mm_movemask_ps (beyondSnap.m) & 3) == 3;
    }

    /** Hands the state back; in mono the right filter keeps its own. */
    void store (bool stereo) noexcept
    {
        left.firstState() = section.s1.left();
        left.secondState() = section.s2.left();
        if (stereo)
        {
            right.firstState() = section.s1.right();
            right.secondState() = section.s2.right();
        }
    }

    /** The coefficients and state; a sample loop may work on a copy and put it back. */
    StereoBiquadSection section;

private:
    BiquadFilter& left;
    BiquadFilter& right;
};
