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
        b0 = { l[0], r[0] };
        b1 = { l[1], r[1] };
        b2 = { l[2], r[2] };
        a1 = { l[3], r[3] };
        a2 = { l[4], r[4] };
        s1 = { left.firstState(), right.firstState() };
        s2 = { left.secondState(), right.secondState() };
    }

    StereoFloat process (StereoFloat in) noexcept
    {
        const auto out = Qelvar::dsp::snapToZero (b0 * in + s1);
        s1 = b1 * in - a1 * out + s2;
        s2 = b2 * in - a2 * out;
        return out;
    }

    /** Hands the state back; in mono the right filter keeps its own. */
    void store (bool stereo) noexcept
    {
        left.firstState() = s1.left();
        left.secondState() = s2.left();
        if (stereo)
        {
            right.firstState() = s1.right();
            right.secondState() = s2.right();
        }
    }

private:
    BiquadFilter& left;
    BiquadFilter& right;
    StereoFloat b0, b1, b2, a1, a2, s1, s2;
};
