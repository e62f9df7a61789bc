#include "support/AudioExpectations.h"
#include "support/CompressorModel.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"
#include "support/GainReductionTrace.h"

#include <gtest/gtest.h>

#include <vector>

namespace id = ParameterIds;
namespace model = compressorModel;
namespace sig = engineSignals;

namespace
{
constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr double thresholdDb = -30.0;
constexpr double quietLevel = 0.01; // -40 dBFS, under the threshold
constexpr double loudLevel = 0.5;   // -6 dBFS
constexpr double stepUpMs = 500.0;
constexpr double stepDownMs = 1500.0;
constexpr double totalMs = 3500.0;

double levelAt (double ms) { return ms >= stepUpMs && ms < stepDownMs ? loudLevel : quietLevel; }

/** Times measured on a gain-reduction trace (engine) or a per-sample one (model), in ms. */
struct StepTimes
{
    double attack63 = -1.0;
    double attack90 = -1.0;
    double releaseTo1Db = -1.0;
};

/** The step times of a sequence of gains in dB, one per `msPerValue`. */
StepTimes timesOf (const std::vector<float>& gainsDb, double msPerValue)
{
    const auto index = [msPerValue] (double ms) { return (size_t) std::lround (ms / msPerValue); };
    const auto settled = (double) gainsDb[index (stepDownMs) - 1];
    StepTimes t;
    for (auto i = index (stepUpMs); i < index (stepDownMs); ++i)
    {
        const auto elapsed = (double) (i + 1) * msPerValue - stepUpMs;
        if (t.attack63 < 0.0 && gainsDb[i] <= 0.632 * settled)
            t.attack63 = elapsed;
        if (t.attack90 < 0.0 && gainsDb[i] <= 0.9 * settled)
            t.attack90 = elapsed;
    }
    for (auto i = index (stepDownMs); i < gainsDb.size(); ++i)
        if (gainsDb[i] > -1.0f)
        {
            t.releaseTo1Db = (double) (i + 1) * msPerValue - stepDownMs;
            break;
        }
    return t;
}

struct Case
{
    int type;
    float detector; // 1 peak, 0 RMS
    float releaseMs;
};

std::string describe (const Case& c, double sampleRate)
{
    return "type " + std::to_string (c.type) + (c.detector > 0.5f ? ", peak" : ", RMS") + ", release "
           + std::to_string ((int) c.releaseMs) + " ms at " + std::to_string ((int) sampleRate) + " Hz";
}

StepTimes engineTimes (const Case& c, double sampleRate)
{
    EngineRig rig (sampleRate, 512);
    applySettings (rig, { { id::mode, (float) c.type }, { id::detectorPeak, c.detector }, { id::releaseMs, c.releaseMs },
                          { id::threshold, (float) thresholdDb }, { id::trafoOn, 0.0f } });
    rig.prepare (sampleRate, 512);

    const auto length = (int) (totalMs * 0.001 * sampleRate);
    juce::AudioBuffer<float> audio (1, length);
    for (int i = 0; i < length; ++i)
        audio.setSample (0, i, (float) levelAt (i * 1000.0 / sampleRate));

    const auto trace = GainReductionTrace::record (rig, audio, GainReductionTrace::fineCallSize (sampleRate));
    return timesOf (trace.left, trace.msAt (1));
}

StepTimes modelTimes (const Case& c, double sampleRate)
{
    model::ManualCompressor compressor (sampleRate, c.type, c.detector, 1.0, thresholdDb, c.releaseMs);
    const auto length = (int) (totalMs * 0.001 * sampleRate);
    std::vector<float> gains ((size_t) length);
    for (int i = 0; i < length; ++i)
        gains[(size_t) i] = (float) compressor.step (levelAt (i * 1000.0 / sampleRate));
    return timesOf (gains, 1000.0 / sampleRate);
}

const std::vector<Case>& manualCases()
{
    static const std::vector<Case> cases = [] {
        std::vector<Case> all;
        for (int type = 0; type < 4; ++type)
            for (const auto detector : { 0.0f, 1.0f })
                for (const auto release : { 50.0f, 200.0f, 1000.0f })
                    all.push_back ({ type, detector, release });
        return all;
    }();
    return cases;
}
} // namespace

// A step from -40 to -6 dBFS and back, 30 dB threshold: how fast the gain
// reduction builds (63 % and 90 % of its settled depth) and how long it takes to
// come back to within 1 dB, against the intended recursions worked out here.
TEST (CompressorTiming, ManualAttackAndReleaseTakeTheirTimesAtEverySampleRate)
{
    for (const auto sampleRate : rates)
        for (const auto& c : manualCases())
        {
            SCOPED_TRACE (describe (c, sampleRate));
            const auto measured = engineTimes (c, sampleRate);
            const auto expected = modelTimes (c, sampleRate);
            // The model leaves out the voicing filters, whose ringing on the step shifts the times a little.
            const auto tolerance = [] (double ms) { return 0.05 * ms + 0.25; };
            EXPECT_NEAR (measured.attack63, expected.attack63, tolerance (expected.attack63));
            EXPECT_NEAR (measured.attack90, expected.attack90, tolerance (expected.attack90));
            EXPECT_NEAR (measured.releaseTo1Db, expected.releaseTo1Db, tolerance (expected.releaseTo1Db));
        }
}

// Away from the threshold the envelope falls 60 dB per release time toward the
// detector level; within 6 dB of the threshold up to 15 % faster.
TEST (CompressorTiming, ReleaseFallsSixtyDecibelsPerReleaseTime)
{
    for (int type = 0; type < 4; ++type)
        for (const auto release : { 50.0f, 100.0f, 400.0f, 1500.0f })
        {
            const Case c { type, 1.0f, release };
            SCOPED_TRACE (describe (c, 48000.0));
            const auto threshold = model::effectiveThresholdDb (thresholdDb, type);
            // The envelope falls from the loud level toward the quiet one until the curve gives -1 dB.
            const auto endLevel = model::toLevel (model::levelDbForGain (-1.0, threshold, type, 1.0));
            const auto loudDb = model::toDb (loudLevel);
            const auto startLevel = type == 1 ? model::toLevel (loudDb + model::feedbackGainDb (loudDb, threshold, 1.0)) : loudLevel;
            const auto fallDb = model::toDb ((startLevel - quietLevel) / (endLevel - quietLevel));
            const auto nominalMs = fallDb / 60.0 * release;

            const auto measured = engineTimes (c, 48000.0).releaseTo1Db;
            EXPECT_GE (measured, 0.85 * nominalMs);
            // Plus the few milliseconds in which the 2 ms detector itself falls to the quiet level.
            EXPECT_LE (measured, nominalMs + 3.0);
        }
}

// With the parameters fixed, the manual mode has no state that depends on how
// the host cuts its blocks: every block size gives the same samples.
TEST (CompressorTiming, ManualModeGivesTheSameSamplesForAnyBlockSize)
{
    auto input = sig::noise (2, 48000, 0.8f, 5);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (ch, i, input.getSample (ch, i) * ((i / 4000) % 3 == 0 ? 0.02f : (ch == 0 ? 1.0f : 0.4f)));

    for (int type = 0; type < 4; ++type)
        for (const auto dualMono : { 0.0f, 1.0f })
            for (const auto detector : { 0.0f, 1.0f })
            {
                SCOPED_TRACE ("type " + juce::String (type) + (dualMono > 0.5f ? ", dual mono" : ", linked")
                              + (detector > 0.5f ? ", peak" : ", RMS"));
                const EngineSettings settings { { id::mode, (float) type }, { id::dualMono, dualMono },
                                                { id::detectorPeak, detector }, { id::threshold, -30.0f },
                                                { id::scHpf, 60.0f }, { id::drive, 0.3f } };
                const auto reference = processedByEngine (settings, input, 48000.0, 512);
                for (const auto blockSize : { 1, 7, 64, 511, 4096, 20000 })
                {
                    SCOPED_TRACE ("blocks of " + juce::String (blockSize));
                    expectIdentical (reference, processedByEngine (settings, input, 48000.0, blockSize));
                }
            }
}
