/*
 * Compares the settled gain of the compressor with a separate model of its static curve. Steady
 * levels go through the whole engine, where the gain is read both from the audio and from the
 * meter, while the corners of the curve are tested by calling the gain computer directly. Silence
 * through the engine closes the set.
 */
#include "engine/GainComputer.h"
#include "support/CompressorModel.h"
#include "rig/EngineSettings.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace model = compressorModel;

namespace
{
constexpr double rate = 48000.0;

/** "kneeHard" on selects the soft knee (hardness 0). */
double hardnessOf (bool kneeHardSwitch) { return kneeHardSwitch ? 0.0 : 1.0; }

juce::AudioBuffer<float> steady (int numSamples, float level)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (audio.getWritePointer (ch), level, numSamples);
    return audio;
}

// Type 1 weighs its sidechain by its own gain, so its settled gain comes from the feedback model
// instead of the curve read at the input level.
double expectedGainDb (int type, double levelDb, double thresholdDb, double hardness)
{
    const auto threshold = model::effectiveThresholdDb (thresholdDb, type);
    return type == 1 ? model::feedbackGainDb (levelDb, threshold, hardness) : model::staticGainDb (levelDb, threshold, type, hardness);
}
} // namespace

// A steady (DC) level reaches the detector unchanged: every voicing filter passes
// DC at unity and the high-pass is off. Settling from above, the envelope lands
// on the level through the release, whatever the type's attack.
TEST (CompressorCurve, SteadyLevelsFollowTheStaticCurveOfEachType)
{
    const double levelsDb[] = { -50.0, -36.0, -26.0, -21.0, -19.0, -15.0, -9.0, -3.0, 0.0, 6.0 };
    const double thresholdsDb[] = { -40.0, -20.0, -6.0, 0.0 };

    for (int type = 0; type < 4; ++type)
        for (const auto kneeHard : { false, true })
            for (const auto thresholdDb : thresholdsDb)
            {
                EngineRig rig (rate, 512);
                // With trafoOn and the limiter off, neither can alter the ratio of output to input
                // measured below, even at +6 dBFS.
                applySettings (rig, { { id::mode, (float) type }, { id::threshold, (float) thresholdDb },
                                      { id::kneeHard, kneeHard ? 1.0f : 0.0f }, { id::trafoOn, 0.0f },
                                      { id::safeMode, limiterSetting::off } });
                rig.prepare (rate, 512);

                for (const auto levelDb : levelsDb)
                {
                    SCOPED_TRACE ("type " + juce::String (type) + (kneeHard ? ", soft knee" : ", hard knee") + ", threshold "
                                  + juce::String (thresholdDb) + " dB, level " + juce::String (levelDb) + " dBFS");
                    const auto level = (float) model::toLevel (levelDb);
                    // Ten times the level is 20 dB above it, so the envelope has to come down,
                    // whatever the previous level left in this shared rig. The cap matters at +6
                    // dBFS, where 20 becomes 10, still well above the level of 2.
                    auto above = steady ((int) (0.2 * rate), juce::jmin (10.0f * level, 10.0f));
                    rig.process (above, 512);
                    const auto input = steady ((int) (0.3 * rate), level);
                    auto output = input;
                    rig.process (output, 512);

                    const auto expected = expectedGainDb (type, levelDb, thresholdDb, hardnessOf (kneeHard));
                    // The input is constant, so one sample at the end, after 300 ms of settling,
                    // is enough to give the gain.
                    const auto last = output.getNumSamples() - 1;
                    for (int ch = 0; ch < 2; ++ch)
                    {
                        EXPECT_NEAR (model::toDb (output.getSample (ch, last) / input.getSample (ch, last)), expected, 0.01);
                        EXPECT_NEAR (rig.engine->meters.gainReductionDb (ch), expected, 0.01);
                    }
                }
            }
}

TEST (CompressorCurve, GainComputerEdgeCases)
{
    struct Case
    {
        const char* name;
        float level;
        float thresholdDb;
        int type;
        float hardness;
        double expectedDb;
    };

    // Middle of a quadratic knee: (1 - 1/5) times the squared half width 4.75, over twice the
    // width 9.5, gives -0.95 dB. Easing by 1 % per dB makes that -0.941 dB. In the deepest case
    // the easing stops at 15 %, so -48 becomes -40.8 dB.
    const auto softAtThreshold = -(1.0 - 1.0 / 5.0) * 4.75 * 4.75 / 19.0;
    const Case cases[] = {
        // 6 dB over with the hard knee: ratio 5.75, -4.957 dB eased by 0.95043.
        { "type 0, hard, 6 dB over", (float) model::toLevel (-14.0), -20.0f, 0, 1.0f, -4.9565 * 0.950435 },
        // A -20 dB threshold gives a 9.5 dB knee; at the threshold the ratio is 5.
        { "type 0, soft, at the threshold", (float) model::toLevel (-20.0), -20.0f, 0, 0.0f,
          softAtThreshold * (1.0 - 0.01 * std::abs (softAtThreshold)) },
        { "no level", 0.0f, -40.0f, 0, 1.0f, 0.0 },
        { "level below the threshold", 0.001f, -40.0f, 2, 0.0f, 0.0 },
        // The 48 dB limit, eased by 15 %.
        { "deepest reduction", 10.0f, -40.0f, 0, 1.0f, -48.0 * 0.85 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto reading = computeGainReading (c.level, c.thresholdDb, (CompressorType) c.type, c.hardness);
        EXPECT_NEAR (reading.decibels, c.expectedDb, 1.0e-3);
        EXPECT_NEAR (model::toDb (reading.gain), c.expectedDb, 1.0e-3);
        // Compared exactly, without a tolerance: both functions must give the same float, so that
        // a caller can use either.
        EXPECT_EQ (computeGain (c.level, c.thresholdDb, (CompressorType) c.type, c.hardness), reading.gain);
        EXPECT_GT (reading.gain, 0.0f);
        EXPECT_LE (reading.gain, 1.0f);
    }
    // The tolerance in the loop would accept a gain of 0.99999, about -0.00009 dB; this asks for
    // exactly 1.
    EXPECT_EQ (computeGain (0.0f, -40.0f, CompressorType::two, 0.0f), 1.0f) << "no level, no gain change, exactly";
}

TEST (CompressorCurve, NoLevelGivesNoReductionAtAll)
{
    for (int type = 0; type < 4; ++type)
    {
        SCOPED_TRACE ("type " + juce::String (type));
        EngineRig rig (rate, 512);
        applySettings (rig, { { id::mode, (float) type }, { id::threshold, -40.0f } });
        rig.prepare (rate, 512);
        // With silence there is no ratio of output to input to measure, so the meters alone are
        // read, and they must show exactly zero.
        auto quiet = steady (4800, 0.0f);
        rig.process (quiet, 512);
        EXPECT_EQ (rig.engine->meters.gainReductionDb (0), 0.0f);
        EXPECT_EQ (rig.engine->meters.gainReductionDb (1), 0.0f);
    }
}
