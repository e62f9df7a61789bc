#include "support/CompressorModel.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace model = compressorModel;
namespace sig = engineSignals;

namespace
{
constexpr double rate = 48000.0;

/** The deepest gain reduction of the last call after a second of `input`. */
float settledReduction (const EngineSettings& settings, juce::AudioBuffer<float> input)
{
    EngineRig rig (rate, 512);
    applySettings (rig, settings);
    rig.prepare (rate, 512);
    rig.process (input, 512);
    return rig.engine->meters.gainReductionDb (0);
}

/** "scHpf" index i is i + 9 Hz. */
float sidechainHpfIndexFor (float hz) { return hz - 9.0f; }
} // namespace

// The sidechain high-pass takes a low tone out of what the detector hears, so
// the compressor leaves it alone, while a tone above the corner is compressed as
// before.
TEST (CompressorSidechain, TheHighPassTakesALowToneOutOfTheDetector)
{
    struct Case
    {
        double toneHz;
        float sidechainHz;
        float deepestDb; // at least this much reduction (negative), or
        float shallowestDb; // at most this much
    };

    const Case cases[] = {
        { 40.0, 0.0f, -100.0f, -8.0f },   // off: the bass tone is compressed hard
        { 40.0, 250.0f, -1.0f, 0.0f },    // 2.6 octaves below the corner: almost nothing left
        { 40.0, 120.0f, -6.0f, 0.0f },
        { 3000.0, 0.0f, -100.0f, -8.0f },
    };

    for (int type = 0; type < 4; ++type)
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("type " + juce::String (type) + ", " + juce::String (c.toneHz) + " Hz tone, high-pass "
                          + juce::String (c.sidechainHz) + " Hz");
            EngineSettings settings { { id::mode, (float) type }, { id::threshold, -30.0f }, { id::detectorPeak, 0.0f } };
            if (c.sidechainHz > 0.0f)
                settings.push_back ({ id::scHpf, sidechainHpfIndexFor (c.sidechainHz) });
            const auto reduction = settledReduction (settings, sig::sine (1, (int) rate, rate, c.toneHz, 0.5f));
            EXPECT_GE (reduction, c.deepestDb);
            EXPECT_LE (reduction, c.shallowestDb);
        }

    // Above the corner the high-pass changes next to nothing.
    for (int type = 0; type < 4; ++type)
    {
        SCOPED_TRACE ("type " + juce::String (type) + ", 3 kHz");
        const EngineSettings settings { { id::mode, (float) type }, { id::threshold, -30.0f }, { id::detectorPeak, 0.0f } };
        const auto tone = sig::sine (1, (int) rate, rate, 3000.0, 0.5f);
        EXPECT_NEAR (settledReduction (settings + EngineSettings { { id::scHpf, sidechainHpfIndexFor (250.0f) } }, tone),
                     settledReduction (settings, tone), 0.05f);
    }
}

// Whatever the input, the detector reports at most +20 dBFS.
TEST (CompressorSidechain, TheDetectorLevelStopsAtTwentyDecibelsOverFullScale)
{
    juce::AudioBuffer<float> huge (1, (int) rate);
    juce::FloatVectorOperations::fill (huge.getWritePointer (0), 100.0f, huge.getNumSamples());
    for (int type = 0; type < 4; ++type)
        for (const auto detector : { 0.0f, 1.0f })
        {
            SCOPED_TRACE ("type " + juce::String (type) + (detector > 0.5f ? ", peak" : ", RMS"));
            // Even type 1, which weighs its sidechain by its own gain first, stays at the limit here.
            const auto expected = model::staticGainDb (20.0, model::effectiveThresholdDb (0.0, type), type, 1.0);
            const auto settings = EngineSettings { { id::mode, (float) type }, { id::threshold, 0.0f },
                                                   { id::detectorPeak, detector }, { id::trafoOn, 0.0f } };
            EXPECT_NEAR (settledReduction (settings, huge), expected, 0.01);
        }
}
