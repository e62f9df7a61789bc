/*
 * Pins down how parameter values are rounded to the steps a user sees and when two values count as
 * the same. Plain values pass through the live parameter's own 0..1 conversion, then
 * canonicalNormalisedValue, and the results go to parameterValuesMatch. The fixture owns a whole
 * processor because these functions look parameters up by id in its parameterState tree.
 * roundToStep needs no processor and is tested alone, and ids without a parameter are passed in
 * directly as normalised values.
 */
#include "processor/ParameterValueGrid.h"
#include "processor/TOLVAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Two plain values of one parameter, with the expected answer to whether they count as equal.
struct PlainPair
{
    const char* id;
    float a;
    float b;
    bool match;
};

class ParameterValueGrid : public testing::Test
{
protected:
    // Snaps each value separately before comparing them, as two independently stored values would
    // be. The id has to name a real parameter, because the lookup result is dereferenced
    // unchecked.
    bool plainValuesMatch (const PlainPair& pair)
    {
        auto& tree = processor.parameterState;
        auto* parameter = tree.getParameter (pair.id);
        const auto a = canonicalNormalisedValue (tree, pair.id, parameter->convertTo0to1 (pair.a));
        const auto b = canonicalNormalisedValue (tree, pair.id, parameter->convertTo0to1 (pair.b));
        return parameterValuesMatch (tree, pair.id, a, b);
    }

    TOLVAudioProcessor processor;
};
} // namespace

TEST (RoundToStep, RoundsHalvesAwayFromZeroAndPassesBadInputThrough)
{
    // 0.25 is two and a half steps of 0.1 and goes to three steps. In doubles 3 * 0.1 is
    // 0.30000000000000004, hence the long literal.
    EXPECT_DOUBLE_EQ (roundToStep (0.25, 0.1), 0.30000000000000004);
    EXPECT_DOUBLE_EQ (roundToStep (-0.25, 0.1), -0.30000000000000004);
    EXPECT_DOUBLE_EQ (roundToStep (2.5, 1.0), 3.0);
    EXPECT_DOUBLE_EQ (roundToStep (-2.5, 1.0), -3.0);
    // A zero, negative or infinite step defines no grid, so the value comes back unrounded.
    EXPECT_DOUBLE_EQ (roundToStep (7.3, 0.0), 7.3);
    EXPECT_DOUBLE_EQ (roundToStep (7.3, -1.0), 7.3);
    EXPECT_DOUBLE_EQ (roundToStep (7.3, std::numeric_limits<double>::infinity()), 7.3);
    // NaN never equals itself, so an equality check could not express this.
    EXPECT_TRUE (std::isnan (roundToStep (std::nan (""), 1.0)));
}

TEST_F (ParameterValueGrid, MatchesValuesThatLookTheSameToTheUser)
{
    // Most pairs sit on either side of a rounding border: -18.04 still rounds to -18.0, but -18.06
    // goes to -18.1. The outputHpf values 0, 3 and 9 match because they all mean off, while 10 is
    // a real frequency.
    const PlainPair cases[] = {
        { "threshold", -18.0f, -18.04f, true },
        { "threshold", -18.0f, -18.06f, false },
        { "inputGain", 0.0f, 0.04f, true },
        { "inputGain", 0.0f, -0.04f, true },
        { "inputGain", 0.0f, 0.06f, false },
        { "outputGain", 12.3f, 12.34f, true },
        { "outputGain", 12.3f, 12.36f, false },
        { "releaseMs", 100.0f, 100.4f, true },
        { "releaseMs", 100.0f, 101.0f, false },
        { "depth", 1.0f, 1.004f, true },
        { "depth", 1.0f, 1.01f, false },
        { "tilt", -3.0f, -3.01f, false },
        { "clarity", 0.0f, 0.001f, true },
        { "mix", 1.0f, 0.996f, true },
        { "mix", 1.0f, 0.99f, false },
        { "drive", 0.0f, 0.004f, true },
        { "drive", 0.0f, 0.01f, false },
        { "detail", 0.0f, 0.004f, true },
        { "detail", 0.0f, 0.02f, false },
        { "outputHpf", 0.0f, 3.0f, true },
        { "outputHpf", 3.0f, 9.0f, true },
        { "outputHpf", 0.0f, 10.0f, false },
        { "outputHpf", 120.0f, 120.4f, true },
        { "outputHpf", 120.0f, 121.0f, false },
        { "outputLpf", 20001.0f, 20000.6f, true },
        { "outputLpf", 20001.0f, 20000.0f, false },
        { "outputLpf", 3.0f, 10.0f, true },
        { "scHpf", 0.0f, 1.0f, false },
        { "scHpf", 40.0f, 40.4f, true },
        { "trafoOn", 1.0f, 0.0f, false },
        { "mode", 0.0f, 1.0f, false },
        { "safeMode", 1.0f, 1.0f, true },
        { "safeMode", 1.0f, 2.0f, false },
        { "kneeHard", 0.0f, 1.0f, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (plainValuesMatch (c), c.match) << c.id << ": " << c.a << " against " << c.b;
}

TEST_F (ParameterValueGrid, QuantisesPlainValuesAsTheyAreShown)
{
    struct Case { const char* id; double plain; double shown; };
    // The filters report -1 when off: outputHpf does so at 9.4 but gives 10 at 9.6, and outputLpf
    // does so from 20000.6 but not at 20000.4. Ties differ from roundToStep, which takes 0.25 to
    // 0.3 where inputGain is shown as 0.2. An scHpf of 300 is limited to 250.
    const Case cases[] = {
        { "threshold", -18.04, -18.0 },
        { "threshold", -0.04, 0.0 },
        { "inputGain", 0.25, 0.2 },        // a tie goes to the even tenth
        { "releaseMs", 100.5, 100.0 },     // and to the even millisecond
        { "releaseMs", 101.5, 102.0 },
        { "detail", 5.0, 3.0 },            // shown as 0 ... 6 dB
        { "drive", 0.5, 50.0 },
        { "mix", 0.333, 33.0 },
        { "outputHpf", 9.4, -1.0 },
        { "outputHpf", 9.6, 10.0 },
        { "outputLpf", 20000.4, 20000.0 },
        { "outputLpf", 20000.6, -1.0 },
        { "scHpf", 0.0, -1.0 },
        { "scHpf", 1.0, 10.0 },
        { "scHpf", 300.0, 250.0 },
        { "scHpf", -3.0, -1.0 },
        { "mode", 2.4, 2.0 },
        { "depth", 1.005, 1.0 },
        { "bypassOn", 1.0, 1.0 },
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (quantisePlainValue (processor.parameterState, c.id, c.plain), c.shown) << c.id << " " << c.plain;
}

TEST_F (ParameterValueGrid, SnapsNormalisedValuesToTheEditingGrid)
{
    auto& tree = processor.parameterState;
    // Goes from plain to normalised, snaps, and converts back. The round trip in float leaves
    // small errors, so the rounded results below are compared with a tolerance.
    const auto plainAfterSnap = [&tree] (const char* id, float plain) {
        auto* parameter = tree.getParameter (id);
        return parameter->convertFrom0to1 (canonicalNormalisedValue (tree, id, parameter->convertTo0to1 (plain)));
    };

    EXPECT_NEAR (plainAfterSnap ("threshold", -18.06f), -18.1f, 1.0e-4f);
    EXPECT_NEAR (plainAfterSnap ("inputGain", 0.04f), 0.0f, 1.0e-4f);
    EXPECT_NEAR (plainAfterSnap ("releaseMs", 123.4f), 123.0f, 0.006f);
    EXPECT_NEAR (plainAfterSnap ("mix", 0.456f), 0.46f, 1.0e-4f);
    // Values in the off zone land exactly on the off value, so no tolerance is given here.
    EXPECT_EQ (plainAfterSnap ("outputHpf", 7.0f), 0.0f);
    EXPECT_EQ (plainAfterSnap ("outputLpf", 20000.7f), 20001.0f);

    // Outside 0..1 is limited first; ids without a grid keep their value.
    EXPECT_EQ (canonicalNormalisedValue (tree, "threshold", -0.5f), 0.0f);
    EXPECT_EQ (canonicalNormalisedValue (tree, "depth", 0.123f), 0.123f);
    // Limiting to 0..1 applies even to an unknown id: 1.5 becomes 1.0.
    EXPECT_EQ (canonicalNormalisedValue (tree, "noSuchParameter", 1.5f), 1.0f);
}

TEST_F (ParameterValueGrid, ComparesIdsWithoutParameterByTheirNormalisedValues)
{
    // The accepted difference lies between these two cases: 0.0000005 still matches and 0.00001
    // does not.
    EXPECT_TRUE (parameterValuesMatch (processor.parameterState, "noSuchParameter", 0.5f, 0.5000005f));
    EXPECT_FALSE (parameterValuesMatch (processor.parameterState, "noSuchParameter", 0.5f, 0.50001f));
}
