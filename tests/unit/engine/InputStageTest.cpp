#include "engine/InputStage.h"
#include "support/AudioExpectations.h"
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

/** Nothing but the input stages can change a quiet signal: no gain reduction at a
    0 dB threshold, no limiter, and no later stage in use. */
EngineSettings quietPath (int type)
{
    return { { id::mode, (float) type }, { id::threshold, 0.0f }, { id::trafoOn, 0.0f }, { id::safeMode, limiterSetting::off } };
}

/** RMS gain in dB of a tone through the engine, measured after it has settled. */
double toneGainDb (const EngineSettings& settings, double hz)
{
    const auto input = sig::sine (1, (int) rate, rate, hz, 0.1f);
    return sig::gainDb (input, processedByEngine (settings, input), 0, (int) rate / 2);
}

/** The first sample from which an engine switched from `before` to `after` at
    sample 960 agrees exactly with one that ran `after` all along, counted from the switch. */
int samplesUntilAgreement (const EngineSettings& before, const EngineSettings& after, const juce::AudioBuffer<float>& input)
{
    constexpr int switchAt = 960;
    EngineRig rig (rate, 480);
    applySettings (rig, before);
    rig.prepare (rate, 480);
    auto switched = input;
    juce::AudioBuffer<float> head (switched.getArrayOfWritePointers(), switched.getNumChannels(), 0, switchAt);
    rig.process (head, 480);
    applySettings (rig, after);
    juce::AudioBuffer<float> tail (switched.getArrayOfWritePointers(), switched.getNumChannels(), switchAt,
                                   switched.getNumSamples() - switchAt);
    rig.process (tail, 480);

    return sig::firstIndexOfExactAgreement (switched, processedByEngine (before + after, input, rate, 480)) - switchAt;
}
} // namespace

TEST (InputStage, EachTypeVoicesItsInput)
{
    struct Case
    {
        int type;
        double hz;
        double expectedDb;
    };

    // Types 0 and 1 lift a band a little; types 2 and 3 leave their input as it is.
    const Case cases[] = {
        { 0, 1500.0, 0.53 }, { 0, 20.0, 0.0 }, { 1, 100.0, 0.45 }, { 1, 10000.0, 0.0 },
        { 2, 1000.0, 0.0 },  { 2, 100.0, 0.0 }, { 3, 1000.0, 0.0 }, { 3, 8000.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("type " + juce::String (c.type) + " at " + juce::String (c.hz) + " Hz");
        EXPECT_NEAR (toneGainDb (quietPath (c.type), c.hz), c.expectedDb, 0.02);
    }
}

TEST (InputStage, TypesTwoAndThreePassTheInputGainAloneWithoutDriveAndTransformer)
{
    const auto input = sig::noise (2, 24000, 0.05f, 3);
    for (const auto type : { 2, 3 })
        for (const auto inputGainDb : { 0.0f, 6.0f, -12.0f })
        {
            SCOPED_TRACE ("type " + juce::String (type) + ", input " + juce::String (inputGainDb) + " dB");
            const auto output = processedByEngine (quietPath (type) + EngineSettings { { id::inputGain, inputGainDb } }, input);
            const auto gain = (float) model::toLevel (inputGainDb);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < input.getNumSamples(); ++i)
                    ASSERT_NEAR (output.getSample (ch, i), input.getSample (ch, i) * gain, 1.0e-6f * gain) << "sample " << i;
        }
}

// A control that reaches 0 keeps its stage running until the ramp is over, then
// the stage stops and the signal passes exactly as if it had never been on.
TEST (InputStage, DriveAndTransformerStopWhenTheirRampsEnd)
{
    struct Case
    {
        const char* name;
        double rampMs;
        EngineSettings before, after;
    };

    const Case cases[] = {
        { "drive", 25.0, { { id::drive, 0.5f } }, { { id::drive, 0.0f } } },
        { "transformer", 12.0, { { id::trafoOn, 1.0f } }, { { id::trafoOn, 0.0f } } },
        { "drive and transformer", 25.0, { { id::drive, 1.0f }, { id::trafoOn, 1.0f } }, { { id::drive, 0.0f }, { id::trafoOn, 0.0f } } },
    };
    const auto input = sig::noise (2, 9600, 0.05f, 8);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (samplesUntilAgreement (quietPath (3) + c.before, c.after, input), (int) (c.rampMs * 0.001 * rate) - 1);
    }
}

TEST (InputStage, TheTransformerCurveNeverExceedsItsInput)
{
    EXPECT_EQ (transformerCurve (0.0f, 0.5f, 0.01f, -0.02f, 0.0075f), 0.0f);
    for (const auto k : { 0.5f, 0.75f, 1.0f })
        for (const auto x : { -100.0f, -4.0f, -1.0f, -0.3f, -1.0e-4f, 1.0e-4f, 0.3f, 1.0f, 4.0f, 100.0f })
        {
            SCOPED_TRACE ("k " + juce::String (k) + ", x " + juce::String (x));
            const auto y = transformerCurve (x, k, 0.01f, -0.02f, 0.0075f);
            EXPECT_LE (std::abs (y), std::abs (x) + 1.0e-6f);
            EXPECT_GT (y * x, 0.0f) << "keeps the sign";
        }
}

TEST (InputStage, TheSoftClipKeepsSilenceAndPullsLargeValuesIn)
{
    for (const auto drive : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE ("drive " + juce::String (drive));
        InputStage stage;
        stage.prepare (rate, CompressorType::three);
        stage.beginBlock (CompressorType::three, drive, 1.0f, false, false, DriftFrame());
        InputStage::SoftClipper clipper (stage);
        EXPECT_NEAR (clipper.process (0.0f, drive, 1.0f), 0.0f, 1.0e-9f);

        // Before its compensation gain, which the smallest input shows.
        const auto compensation = clipper.process (1.0e-4f, drive, 1.0f) / 1.0e-4f;
        for (const auto y : { 0.25f, 1.0f, 4.0f, 50.0f })
        {
            EXPECT_LT (clipper.process (y, drive, 1.0f) / compensation, y);
            EXPECT_GT (clipper.process (-y, drive, 1.0f) / compensation, -y);
        }
        EXPECT_EQ (clipper.process (0.7f, drive, 0.0f), 0.7f) << "with the transformer off it does nothing";
    }
}
