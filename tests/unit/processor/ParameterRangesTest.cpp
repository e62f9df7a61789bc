/*
 * Pins the mapping between normalised 0..1 positions and plain values for the release time and the
 * two output filters, whose ranges are made of several segments. Each range is checked forwards,
 * backwards and for snapping, with most weight on the points where segments meet. The last test
 * builds the whole processor and compares its layout with the shared parameter table.
 */
#include "parameters/ParameterTable.h"
#include "processor/ParameterRanges.h"
#include "processor/TOLVAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct MappingPoint
{
    float normalised;
    float plain;
};

struct SnapCase
{
    float given;
    float snapped;
};

// The tolerance is absolute, in the unit of the plain value, so it has to suit the largest number
// in the table it is used for.
void expectMapping (const juce::NormalisableRange<float>& range, const MappingPoint& point, float tolerance)
{
    EXPECT_NEAR (range.convertFrom0to1 (point.normalised), point.plain, tolerance) << "from " << point.normalised;
}
} // namespace

TEST (ReleaseRange, RunsLinearlyToTheCentreThenFollowsTheSkew)
{
    const auto range = makeReleaseRange (makeSkewedReleaseBase());
    // The lower half runs straight from 10 to 100, so 0.25 gives 10 + 90 * 0.25 / 0.5 = 55.
    // Positions outside 0..1 are held at the ends.
    const MappingPoint points[] = { { 0.0f, 10.0f }, { 0.25f, 55.0f }, { 0.5f, 100.0f }, { 1.0f, 1500.0f },
                                    { -1.0f, 10.0f }, { 2.0f, 1500.0f } };
    for (const auto& p : points)
        expectMapping (range, p, 1.0e-3f);

    // This skew puts 100 at the middle of 10..1500: ln(0.5) / ln(90 / 1490) is about 0.24696. The
    // straight lower half therefore meets the curve at 0.5 without a jump.
    EXPECT_NEAR (makeSkewedReleaseBase().skew, 0.2469597f, 1.0e-6f);
    EXPECT_NEAR (range.convertTo0to1 (55.0f), 0.25f, 1.0e-6f);
    EXPECT_NEAR (range.convertTo0to1 (100.0f), 0.5f, 1.0e-6f);
    EXPECT_NEAR (range.convertTo0to1 (1500.0f), 1.0f, 1.0e-6f);
    EXPECT_NEAR (range.convertTo0to1 (5.0f), 0.0f, 1.0e-6f);

    // The upper half is the base range's skewed curve.
    const auto base = makeSkewedReleaseBase();
    for (float v = 0.55f; v < 1.0f; v += 0.05f)
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (v), base.convertFrom0to1 (v));

    for (float x : { 10.0f, 42.0f, 99.99f, 100.0f, 333.3f, 1499.0f })
        EXPECT_NEAR (range.convertFrom0to1 (range.convertTo0to1 (x)), x, 1.0e-2f) << x;
}

TEST (ReleaseRange, SnapsToHundredthsOfAMillisecond)
{
    const auto range = makeReleaseRange (makeSkewedReleaseBase());
    const SnapCase cases[] = { { 55.004f, 55.0f }, { 55.006f, 55.01f }, { 3.0f, 10.0f }, { 2000.0f, 1500.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (range.snapToLegalValue (c.given), c.snapped, 1.0e-4f) << c.given;
}

TEST (OutputHpfRange, HasAnOffBandThenLinearThenLogarithmic)
{
    const auto range = makeOutputHpfRange();
    // Below 0.02 the filter is off. From there to 0.51 it runs straight from 10 to 200, then by
    // equal ratios to 20000: 0.755 is halfway through that last part and gives sqrt(200 * 20000) =
    // 2000.
    const MappingPoint points[] = { { 0.0f, 0.0f }, { 0.0199f, 0.0f }, { 0.02f, 10.0f }, { 0.51f, 200.0f },
                                    { 1.0f, 20000.0f }, { 0.755f, 2000.0f } };
    for (const auto& p : points)
        expectMapping (range, p, 0.05f);

    EXPECT_FLOAT_EQ (range.convertTo0to1 (0.0f), 0.0f);
    // No position stands for a value between 0 and 10, so 9.4 goes to off and 10 to the start of
    // the straight part.
    EXPECT_FLOAT_EQ (range.convertTo0to1 (9.4f), 0.0f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (10.0f), 0.02f);
    EXPECT_NEAR (range.convertTo0to1 (200.0f), 0.51f, 1.0e-6f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (20000.0f), 1.0f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (30000.0f), 1.0f);

    for (float x : { 10.0f, 57.0f, 200.0f, 1234.0f, 19999.0f })
        EXPECT_NEAR (range.convertFrom0to1 (range.convertTo0to1 (x)), x, x * 1.0e-4f) << x;
}

TEST (OutputHpfRange, SnapsToWholeHertzOrOff)
{
    const auto range = makeOutputHpfRange();
    const SnapCase cases[] = { { 9.4f, 0.0f }, { 9.5f, 10.0f }, { 20000.4f, 20000.0f }, { 25000.0f, 20000.0f },
                               { 123.5f, 124.0f }, { -3.0f, 0.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (range.snapToLegalValue (c.given), c.snapped) << c.given;
}

TEST (OutputLpfRange, IsLinearThenLogarithmicThenOff)
{
    const auto range = makeOutputLpfRange();
    // The mirror of the high-pass: straight from 10 to 2000 up to 0.49, by equal ratios to 20000
    // at 0.98, and the rest is off, written as 20001.
    const MappingPoint points[] = { { 0.0f, 10.0f }, { 0.49f, 2000.0f }, { 0.98f, 20000.0f },
                                    { 0.9801f, 20001.0f }, { 1.0f, 20001.0f } };
    for (const auto& p : points)
        expectMapping (range, p, 0.05f);

    EXPECT_FLOAT_EQ (range.convertTo0to1 (3.0f), 0.0f);
    EXPECT_NEAR (range.convertTo0to1 (2000.0f), 0.49f, 1.0e-6f);
    EXPECT_NEAR (range.convertTo0to1 (20000.0f), 0.98f, 1.0e-6f);
    // The whole off band reads as 20001, but 20001 maps back to 1 alone, so a position such as
    // 0.9801 does not survive a round trip.
    EXPECT_FLOAT_EQ (range.convertTo0to1 (20001.0f), 1.0f);
}

TEST (OutputLpfRange, SnapsToWholeHertzOrOff)
{
    const auto range = makeOutputLpfRange();
    // The switch to off lies halfway between 20000 and 20001. At the low end there is no off
    // value, so 3 rises to 10.
    const SnapCase cases[] = { { 20000.4f, 20000.0f }, { 20000.5f, 20001.0f }, { 3.0f, 10.0f }, { 440.4f, 440.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (range.snapToLegalValue (c.given), c.snapped) << c.given;
}

// The processor maps some parameters through ranges of its own; their ends and
// defaults must still be the ones the shared table gives the engine and the
// preset generator.
TEST (ParameterLayout, KeepsTheEndsAndDefaultsOfTheParameterTable)
{
    TOLVAudioProcessor processor;
    for (const auto& row : ParameterTable::rows)
    {
        auto* parameter = processor.parameterState.getParameter (row.id);
        ASSERT_NE (parameter, nullptr) << row.id;
        const auto& range = parameter->getNormalisableRange();
        // The ends are compared exactly; the default is stored normalised and has to come back
        // through the range, so it gets a float tolerance.
        EXPECT_EQ (range.start, row.start) << row.id;
        EXPECT_EQ (range.end, row.end) << row.id;
        EXPECT_EQ (parameter->getName (64), juce::String (row.name)) << row.id;
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue) << row.id;
    }
}
