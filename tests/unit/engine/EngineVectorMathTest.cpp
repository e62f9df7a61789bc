// The engine's two-channel arithmetic against the scalar code it replaces: each
// must give the same bits, or the engine's output would drift from its references.

#include "engine/StateVariableFilter.h"
#include "engine/StereoBiquad.h"
#include "engine/VectorTanh.h"
#include "engine/WidePath.h"

#include "FloatBits.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using floatBits::bitsOf;
using floatBits::floatOf;

using Qelvar::dsp::StereoFloat;

bool sameBits (float a, float b) { return bitsOf (a) == bitsOf (b) || (std::isnan (a) && std::isnan (b)); }

/** Float bit patterns over the whole range in steps of `stride`, and the edges of every branch. */
std::vector<float> tanhArguments (std::uint32_t stride)
{
    std::vector<float> values;
    for (std::uint64_t bits = 0; bits <= 0xffffffffull; bits += stride)
        values.push_back (floatOf ((std::uint32_t) bits));

    const std::uint32_t edges[] = { 0x00000000, 0x00000001, 0x007fffff, 0x00800000, 0x24000000, 0x33000000,
                                    0x3eb17218, 0x3F851592, 0x3f800000, 0x4195b844, 0x41b00000, 0x42b17180,
                                    0x42b17218, 0x7f7fffff, 0x7f800000, 0x7fc00000 };
    for (auto edge : edges)
        for (std::uint32_t near = edge - 2; near != edge + 3; ++near)
            for (auto sign : { 0u, 0x80000000u })
                values.push_back (floatOf (near | sign));
    return values;
}

/** Neighbouring lanes from different branches of the algorithm: each lane must still get its own. */
std::vector<float> mixedTanhArguments()
{
    juce::Random random (11);
    std::vector<float> values;
    for (int i = 0; i < 400000; ++i)
    {
        const float scales[] = { 0.01f, 0.3f, 1.5f, 30.0f };
        values.push_back (scales[random.nextInt (4)] * (2.0f * random.nextFloat() - 1.0f));
    }
    return values;
}

/** `tanhOfLanes (in, out)` on `lanes` arguments at a time against the library, lane by lane. */
template <size_t lanes, typename Tanh>
void expectTanhMatchesTheLibrary (const std::vector<float>& arguments, Tanh&& tanhOfLanes)
{
    int mismatches = 0;
    for (size_t i = 0; i + lanes <= arguments.size(); i += lanes)
    {
        float out[lanes];
        tanhOfLanes (arguments.data() + i, out);
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            const auto x = arguments[i + lane];
            if (! sameBits (out[lane], std::tanh (x)) && ++mismatches <= 5)
                ADD_FAILURE() << "tanh (" << std::hexfloat << x << ") = " << std::tanh (x) << ", " << lanes
                              << " lanes give " << out[lane];
        }
    }
    EXPECT_EQ (mismatches, 0);
}

/** The eight-lane forms as the passes built for AVX2 run them. */
template <bool small>
TOLV_WIDE_PASS void tanhOfEight (const float* in, float* out) noexcept
{
    namespace vt = Qelvar::dsp::vectorTanh;
    vt::Floats8 x;
    std::memcpy (&x, in, sizeof (x));
    const auto y = small ? vt::detail::tanhOfSmall (x) : vt::detail::tanh (x);
    std::memcpy (out, &y, sizeof (y));
}

void expectTanhMatchesTheLibrary (const std::vector<float>& arguments)
{
    const auto ofFour = [] (auto tanhOfFour) {
        return [=] (const float* in, float* out) { _mm_storeu_ps (out, tanhOfFour (_mm_loadu_ps (in))); };
    };
    expectTanhMatchesTheLibrary<4> (arguments, ofFour ([] (__m128 x) { return Qelvar::dsp::vectorTanh::tanh (x); }));
    // The short path for small arguments hands any other lane to the full one.
    expectTanhMatchesTheLibrary<4> (arguments, ofFour ([] (__m128 x) { return Qelvar::dsp::vectorTanh::tanhOfSmall (x); }));

    // Eight lanes where the processor runs the wide passes.
    if (Qelvar::dsp::widePath::chosen())
    {
        expectTanhMatchesTheLibrary<8> (arguments, tanhOfEight<false>);
        expectTanhMatchesTheLibrary<8> (arguments, tanhOfEight<true>);
    }
}
} // namespace

TEST (VectorTanh, EveryLaneIsTheLibrarysTanh)
{
    // Checked exhaustively over all 2^32 inputs, in four and in eight lanes; here sweeps, mixed lanes and every branch edge.
    auto arguments = tanhArguments (1021);
    const auto mixed = mixedTanhArguments();
    arguments.insert (arguments.end(), mixed.begin(), mixed.end());
    for (std::uint32_t bits = 0; bits < 0x3e2e147bu; bits += 389) // |x| < 0.17, where the short path serves
        arguments.push_back (floatOf (bits | (bits & 0x100u ? 0x80000000u : 0u)));
    expectTanhMatchesTheLibrary (arguments);

    // The engine runs with denormals flushed: the library and the lanes must still agree.
    const juce::ScopedNoDenormals flushed;
    expectTanhMatchesTheLibrary (arguments);
}

TEST (StereoFloat, LimitsFollowJucesRulesForSignedZerosAndNaN)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = { -0.0f, 0.0f, nan, -1.0f, 1.0f, 2.0f };
    for (auto a : values)
        for (auto b : values)
        {
            SCOPED_TRACE (juce::String (a) + ", " + juce::String (b));
            EXPECT_TRUE (sameBits (Qelvar::dsp::jmax (StereoFloat (a), StereoFloat (b)).left(), juce::jmax (a, b)));
            EXPECT_TRUE (sameBits (Qelvar::dsp::jmin (StereoFloat (a), StereoFloat (b)).left(), juce::jmin (a, b)));
            EXPECT_TRUE (sameBits (Qelvar::dsp::jlimit (StereoFloat (-1.0f), StereoFloat (1.0f), StereoFloat (a)).left(),
                                   juce::jlimit (-1.0f, 1.0f, a)));
            EXPECT_TRUE (sameBits (Qelvar::dsp::fmax (StereoFloat (a), StereoFloat (1.0f)).right(), std::fmax (a, 1.0f)));
        }
}

// Both forms of a step, the one with the snap on the state's chain and the one that
// predicts it not to act.
TEST (StereoBiquad, RunsExactlyAsJucesFilterIncludingItsSnapToZero)
{
    for (const auto predicting : { false, true })
    {
        SCOPED_TRACE (predicting ? "predicting no snap" : "snapping");
        const auto shelf = juce::IIRCoefficients::makeLowShelf (44100.0, 110.0, 0.707, 2.0f);
        const auto peak = juce::IIRCoefficients::makePeakFilter (44100.0, 4500.0, 0.8, 1.26f);
        BiquadFilter left, right;
        juce::IIRFilter referenceLeft, referenceRight;
        left.setCoefficients (shelf);
        referenceLeft.setCoefficients (shelf);
        right.setCoefficients (peak);
        referenceRight.setCoefficients (peak);

        juce::Random random (3);
        for (int block = 0; block < 20; ++block)
        {
            StereoBiquad pair (left, right);
            for (int i = 0; i < 64; ++i)
            {
                // Quiet stretches reach the snap around 1e-8, the silent ones stay on it.
                const auto scale = block % 3 == 0 ? 1.0e-8f : (block % 5 == 4 ? 0.0f : 1.0f);
                const auto l = scale * (random.nextFloat() - 0.5f);
                const auto r = scale * (random.nextFloat() - 0.5f);
                const auto out = predicting ? pair.section.processPredictingNoSnap ({ l, r }) : pair.process ({ l, r });
                ASSERT_TRUE (sameBits (out.left(), referenceLeft.processSingleSampleRaw (l)));
                ASSERT_TRUE (sameBits (out.right(), referenceRight.processSingleSampleRaw (r)));
            }
            if (block != 7)
            {
                pair.store (true);
                continue;
            }
            // In mono the right filter keeps its own state; afterwards both restart together.
            const auto before = right.firstState();
            pair.store (false);
            EXPECT_EQ (right.firstState(), before);
            right.reset();
            referenceRight.reset();
        }
    }
}

TEST (StateVariableFilter, RunsExactlyAsJucesTptFilter)
{
    for (auto type : { StateVariableFilter::Type::highPass, StateVariableFilter::Type::lowPass })
    {
        const auto rate = 96000.0;
        StateVariableFilter filter;
        filter.prepare (rate, type);
        filter.setResonance (0.707f);

        juce::dsp::StateVariableTPTFilter<float> reference[2];
        for (auto& r : reference)
        {
            r.prepare ({ rate, 64, 1 });
            r.setResonance (0.707f);
            r.setType (type == StateVariableFilter::Type::highPass ? juce::dsp::StateVariableTPTFilterType::highpass
                                                                     : juce::dsp::StateVariableTPTFilterType::lowpass);
        }

        juce::Random random (5);
        for (auto cutoff : { 10.0f, 40.0f, 1234.5f, 15000.0f, 20000.0f })
        {
            filter.setCutoffFrequency (cutoff);
            for (auto& r : reference)
                r.setCutoffFrequency (cutoff);
            const auto c = filter.coefficients();
            for (int i = 0; i < 256; ++i)
            {
                const auto l = random.nextFloat() - 0.5f, r = random.nextFloat() - 0.5f;
                const auto out = type == StateVariableFilter::Type::highPass
                                     ? StateVariableFilter::process<StateVariableFilter::Type::highPass> ({ l, r }, c, filter.s1, filter.s2)
                                     : StateVariableFilter::process<StateVariableFilter::Type::lowPass> ({ l, r }, c, filter.s1, filter.s2);
                ASSERT_TRUE (sameBits (out.left(), reference[0].processSample (0, l))) << cutoff;
                ASSERT_TRUE (sameBits (out.right(), reference[1].processSample (0, r))) << cutoff;
            }
        }
    }
}
