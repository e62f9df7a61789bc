/*
 * Checks the V3 stage from the inside out: the drift tables and their reader, the saturation
 * curve, the bare stage on single samples, the whole engine, and finally the processor's toggle.
 * The engine tests compare runs with the stage on and off under otherwise equal settings, so a
 * difference comes from the stage alone. Two phases, one per channel, carry over between blocks:
 * they move by a fixed step per sample while the stage runs and must stand still otherwise. A rig
 * keeps its phases from one run to the next, so a test that needs the starting phases builds a new
 * rig.
 */
#include "engine/V3Stage.h"
#include "support/AudioExpectations.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

struct TableShape
{
    double mean = 0.0, rms = 0.0, largestStep = 0.0;
    // These start at the far ends, so the first sample within -1 to 1 replaces both.
    float peak = -1.0f, trough = 1.0f;
    int zeroCrossings = 0;
};

// One pass sums the samples and their squares into mean and rms, which hold their real meaning
// only after the divisions below the loop. The table must not be empty, because its size is the
// divisor.
TableShape shapeOf (const driftWavetables::Table& table)
{
    TableShape shape;
    const auto size = table.size();
    for (size_t i = 0; i < size; ++i)
    {
        const auto here = table[i];
        const auto next = table[(i + 1) % size]; // across the wrap too
        shape.mean += here;
        shape.rms += (double) here * here;
        shape.largestStep = juce::jmax (shape.largestStep, (double) std::abs (next - here));
        shape.peak = juce::jmax (shape.peak, here);
        shape.trough = juce::jmin (shape.trough, here);
        // Zero counts as positive: a step from -0.1 to 0 is a crossing, a step from 0 to 0.1 is
        // not. As the walk closes on itself, the total is even.
        if ((here < 0.0f) != (next < 0.0f))
            ++shape.zeroCrossings;
    }
    shape.mean /= (double) size;
    shape.rms = std::sqrt (shape.rms / (double) size);
    return shape;
}

/** The engine with everything before the output end transparent and the limiter off. */
struct V3Rig
{
    explicit V3Rig (const EngineSettings& extra = {})
    {
        // The caller's settings are added last, and all of them are in place before prepare runs.
        applySettings (rig, transparentSettings + EngineSettings { { id::safeMode, limiterSetting::off } } + extra);
        rig.prepare (rate, blockSize);
    }

    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, bool v3)
    {
        rig.engine->v3Enabled.store (v3);
        // Processing happens in this copy, which keeps the caller's input intact for the
        // comparison afterwards.
        auto output = input;
        rig.process (output, blockSize);
        return output;
    }

    EngineRig rig { rate, blockSize };
};
} // namespace

TEST (DriftWavetables, EveryTableHasTheShapeOfASlowRandomWave)
{
    for (int index = 0; index < driftWavetables::numTables; ++index)
    {
        SCOPED_TRACE ("table " + juce::String (index));
        const auto shape = shapeOf (driftWavetables::get (index));
        EXPECT_NEAR (shape.mean, 0.0, 1.0e-6);
        EXPECT_EQ (shape.peak, 1.0f);
        EXPECT_GE (shape.trough, -0.88f);
        EXPECT_LE (shape.trough, -0.79f);
        EXPECT_GE (shape.rms, 0.39);
        EXPECT_LE (shape.rms, 0.44);
        EXPECT_LE (shape.largestStep, 0.05);
        EXPECT_GE (shape.zeroCrossings, 8);
        EXPECT_LE (shape.zeroCrossings, 28);
    }

    EXPECT_NE (driftWavetables::get (0)[100], driftWavetables::get (1)[100]) << "the channels read different tables";
}

TEST (DriftWavetables, ReadingAdvancesThePhaseAndInterpolates)
{
    const auto& table = driftWavetables::get (0);
    struct Case
    {
        std::uint32_t phase, increment, phaseAfter;
        float expected;
    };
    const auto between = [&] (size_t i, size_t j, float f) { return table[i] + (table[j] - table[i]) * f; };
    // The table has 2048 entries, so a 32-bit phase spends 2^32 / 2048 = 2^21 on each: the top 11
    // bits pick the entry and the low 21 are the fraction. The phase moves first and is read
    // afterwards, which is why phase 0 with a step of one entry gives table[1]. A step of 3 << 20
    // is one and a half entries, halfway between entries 1 and 2.
    const Case cases[] = {
        { 0u, 1u << 21, 1u << 21, table[1] },
        { 0u, 3u << 20, 3u << 20, between (1, 2, 0.5f) },
        { 0xffffffffu, 1u, 0u, table[0] },                                 // wraps at 2^32
        { 2047u << 21, 1u << 20, (2047u << 21) + (1u << 20), between (2047, 0, 0.5f) }, // and across the table's end
    };

    for (const auto& c : cases)
    {
        // The reader writes the new phase back through its argument, so it gets a copy of the
        // const case.
        auto phase = c.phase;
        EXPECT_FLOAT_EQ (driftWavetables::read (phase, c.increment, table), c.expected);
        EXPECT_EQ (phase, c.phaseAfter);
    }
}

TEST (V3Stage, TheSaturationPassesThroughZeroWithUnitSlope)
{
    for (const auto drive : { 1.004f, 1.008f, 1.012f })
        for (const auto bias : { -0.0012f, 0.0f, 0.0012f })
        {
            SCOPED_TRACE (juce::String (drive) + ", " + juce::String (bias));
            // Exact zero is required with a bias too; a leftover offset would turn silence into a
            // constant signal.
            EXPECT_EQ (saturateBiasedTanh (0.0f, drive, bias, 1.0f), 0.0f);
            const auto h = 1.0e-3f;
            // A central difference: the even part of the curve, which the bias brings in, cancels
            // out, and the remaining error shrinks with h squared, far below the tolerance of
            // 1e-3.
            const auto slope = (saturateBiasedTanh (h, drive, bias, 1.0f) - saturateBiasedTanh (-h, drive, bias, 1.0f)) / (2 * h);
            EXPECT_NEAR (slope, 1.0f, 1.0e-3f);
            EXPECT_LT (saturateBiasedTanh (1.0f, drive, bias, 1.0f), 1.0f) << "full scale is squeezed";
        }
}

TEST (V3Stage, AFullScaleSampleMovesByAHundredthOfTheSaturation)
{
    // The stage is shared by the three inputs, so each sample meets the oscillators at a later
    // phase. The bounds below therefore have to hold for any drive and bias within the range, not
    // for one known pair.
    V3Stage stage;
    for (const auto x : { 1.0f, -1.0f, 0.5f })
    {
        SCOPED_TRACE (x);
        auto y = x;
        stage.processBlock<false> (&y, &y, 1);
        // The drive and bias wander by at most 0.004 and 0.0012 around 1.008 and 0.
        const auto saturatedLow = saturateBiasedTanh (x, 1.004f, 0.0f, 1.0f);
        const auto saturatedHigh = saturateBiasedTanh (x, 1.012f, 0.0f, 1.0f);
        // The two curves differ by drive alone, at zero bias. The extra 0.002 leaves room for the
        // bias of up to 0.0012 and for rounding, which the division by 0.01 magnifies a
        // hundredfold.
        const auto spread = std::abs (saturatedHigh - saturatedLow) + 0.002f;
        // The output is the input plus 0.01 times the change the saturation makes, so dividing by
        // 0.01 recovers that change. If the curve gave 0.76 for an input of 1, y would be 1 -
        // 0.0024 = 0.9976.
        EXPECT_NEAR ((y - x) / 0.01f, saturatedLow - x, spread);
        EXPECT_NE (y, x);
    }
}

TEST (V3Stage, OffIsBitIdenticalAndFreezesThePhases)
{
    for (const int channels : { 1, 2 })
    {
        SCOPED_TRACE (juce::String (channels) + " channel(s)");
        const auto input = sig::noise (channels, 24000, 0.5f);

        V3Rig never;
        expectIdentical (input, never.run (input, false));

        // On for a while, then off: from the next call on it is as if it never ran.
        V3Rig toggled;
        const auto on = toggled.run (input, true);
        EXPECT_GT (sig::largestMagnitude (on), 0.0f);
        const auto phaseLeft = toggled.rig.engine->v3Phase (0);
        const auto phaseRight = toggled.rig.engine->v3Phase (1);
        // The same rig runs again, so its phases begin where the first run left them. Both the
        // samples and the phases have to come through unchanged.
        expectIdentical (input, toggled.run (input, false));
        EXPECT_EQ (toggled.rig.engine->v3Phase (0), phaseLeft);
        EXPECT_EQ (toggled.rig.engine->v3Phase (1), phaseRight);
    }
}

TEST (V3Stage, OnStaysFiniteBoundedAndSilentOnSilence)
{
    struct Case
    {
        const char* name;
        juce::AudioBuffer<float> input;
        EngineSettings settings;
    };
    const Case cases[] = {
        { "silence", sig::silence (2, 24000), {} },
        { "silence with gain and filters", sig::silence (2, 24000),
          { { id::outputGain, 12.0f }, { id::outputHpf, 200.0f }, { id::depth, 12.0f } } },
        { "full-scale noise", sig::noise (2, 24000, 1.0f), {} },
        { "a loud square", sig::square (2, 24000, 96, 8.0f), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each run gets its own rig with the same settings, which leaves the stage as the only
        // difference between the two outputs.
        const auto on = V3Rig (c.settings).run (c.input, true);
        const auto off = V3Rig (c.settings).run (c.input, false);

        // Silence has to stay exactly zero, even behind 12 dB of gain. The loop is skipped because
        // the check for a non-zero output after it would fail here.
        if (sig::largestMagnitude (c.input) == 0.0f)
        {
            EXPECT_EQ (sig::largestMagnitude (on), 0.0f);
            continue;
        }

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < on.getNumSamples(); ++i)
            {
                // For x = 0.5 the output may be at most 0.005001 away and at most 0.500051 in
                // magnitude. The fixed 1e-6 allows for rounding where x is close to zero and the
                // relative bounds vanish.
                const auto x = off.getSample (ch, i), y = on.getSample (ch, i);
                ASSERT_TRUE (std::isfinite (y));
                // Never more than 1 % away from the signal without it, and never louder.
                ASSERT_LE (std::abs (y - x), 0.01f * std::abs (x) + 1.0e-6f) << "sample " << i;
                ASSERT_LE (std::abs (y), std::abs (x) * 1.0001f + 1.0e-6f) << "sample " << i;
            }
        EXPECT_GT (sig::largestMagnitude (on), 0.0f);
    }
}

TEST (V3Stage, TheOscillatorsRunOnlyWhileTheStageRuns)
{
    struct Case
    {
        int channels;
        bool v3;
        std::uint32_t leftSteps, rightSteps;
    };
    // One step per sample and channel. A mono run never touches the right oscillator, and a run
    // with the stage off touches neither.
    const Case cases[] = { { 2, true, 24000, 24000 }, { 1, true, 24000, 0 }, { 2, false, 0, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channels) + " channel(s), v3 " + (c.v3 ? "on" : "off"));
        V3Rig v3;
        const auto left = v3.rig.engine->v3Phase (0), right = v3.rig.engine->v3Phase (1);
        EXPECT_EQ (left, 252646231u);
        EXPECT_EQ (right, 4042269800u);
        // 24000 samples are 46 blocks of 512 and a rest of 448, so an oscillator that counted
        // whole blocks would miss the expected phase.
        v3.run (sig::noise (c.channels, 24000, 0.5f), c.v3);
        // At 619 steps per sample a full trip of the left phase through 2^32 takes about 145
        // seconds at 48 kHz, and the right one at 787 about 114. The unsigned sum wraps just as
        // the phase does.
        EXPECT_EQ (v3.rig.engine->v3Phase (0), left + c.leftSteps * 619u);
        EXPECT_EQ (v3.rig.engine->v3Phase (1), right + c.rightSteps * 787u);

        v3.rig.prepare (rate, blockSize);
        v3.rig.engine->snapToParameters();
        EXPECT_EQ (v3.rig.engine->v3Phase (0), left + c.leftSteps * 619u) << "prepare and the snap keep the phases";
    }
}

TEST (V3Stage, TheProcessorsToggleReachesTheEngine)
{
    // A whole number of blocks, because the loop below always hands over blockSize samples and
    // would run past the end of any other length.
    const auto input = sig::noise (2, 4 * blockSize, 0.5f);
    const auto runProcessor = [&] (bool v3) {
        TOLVAudioProcessor processor;
        EXPECT_EQ (processor.setV3Enabled (v3), v3);
        EXPECT_EQ (processor.isV3Enabled(), v3);
        processor.prepareToPlay (rate, blockSize);
        auto output = input;
        juce::MidiBuffer midi;
        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            // This buffer only refers to the samples of output, so processBlock changes them in
            // place.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, blockSize);
            processor.processBlock (block, midi);
        }
        return output;
    };

    // Without drive the drift is neutral, so two processors agree bit for bit unless v3 differs.
    const auto off = runProcessor (false);
    // This is the control: if two processors without v3 already disagreed, the difference checked
    // next would prove nothing about the toggle.
    expectIdentical (off, runProcessor (false));
    EXPECT_GT (sig::firstIndexOfExactAgreement (off, runProcessor (true)), 0);
}
