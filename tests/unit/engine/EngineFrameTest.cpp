/*
 * Tests what surrounds the engine's sound processing: block splitting, channel counts, faulty
 * samples, meters, preparing, snapping and missing parameters. Most tests render one signal twice,
 * once as a plain reference through runInBlocks and once under the condition in question, and
 * demand identical samples. The reference gets a rig of its own, so no filter or envelope state
 * leaks from one render into the other.
 */
#include "support/AudioExpectations.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

#include <limits>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
constexpr double rate = 48000.0;

/** Settings that make every output-end stage work: filters, mix, gain, limiter. */
const EngineSettings busySettings {
    { id::outputHpf, 80.0f }, { id::outputLpf, 12000.0f }, { id::outputGain, 3.0f }, { id::mix, 0.7f },
    { id::safeMode, 2.0f },   { id::threshold, -30.0f },   { id::mode, 1.0f },
};

/** Loud noise, a quiet stretch and a loud sine: the limiter both acts and releases. */
juce::AudioBuffer<float> programme (int numChannels, int numSamples)
{
    auto audio = sig::noise (numChannels, numSamples, 0.9f, 3);
    const auto sine = sig::sine (numChannels, numSamples, rate, 220.0, 1.2f);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
        {
            // Integer division picks the third: of 96000 samples, 0 to 31999 are loud noise, 32000
            // to 63999 the noise at a hundredth, and the rest a sine peaking at 1.2, above full
            // scale.
            const auto part = (i * 3) / numSamples;
            audio.setSample (ch, i, part == 0 ? audio.getSample (ch, i) : part == 1 ? 0.01f * audio.getSample (ch, i)
                                                                                      : sine.getSample (ch, i));
        }
    return audio;
}

// Renders a copy of the input through a new rig. Block lengths are taken from blockSizes in turn,
// starting over at its end, and the last block is cut to what remains: 512 over 4800 samples gives
// nine full blocks and one of 192. The list must not be empty, and one of zeros alone would never
// advance.
juce::AudioBuffer<float> runInBlocks (const EngineSettings& settings, const juce::AudioBuffer<float>& input,
                                      const std::vector<int>& blockSizes, int preparedBlockSize = 512)
{
    EngineRig rig (rate, preparedBlockSize);
    applySettings (rig, settings);
    rig.prepare (rate, preparedBlockSize);
    auto output = input;
    size_t next = 0;
    for (int start = 0; start < output.getNumSamples();)
    {
        const auto length = juce::jmin (blockSizes[next++ % blockSizes.size()], output.getNumSamples() - start);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        rig.processBlock (block);
        start += length;
    }
    return output;
}
} // namespace

TEST (EngineFrame, OutputDoesNotDependOnTheHostBlockSize)
{
    const auto input = programme (2, 96000);
    const auto reference = runInBlocks (busySettings, input, { 512 });

    // The fixed seed gives the same sizes, 1 to 2000 samples, on every run.
    juce::Random random (11);
    std::vector<int> randomSizes;
    for (int i = 0; i < 400; ++i)
        randomSizes.push_back (1 + random.nextInt (2000));

    const std::pair<const char*, std::vector<int>> cases[] = {
        { "1", { 1 } },       { "7", { 7 } },         { "64", { 64 } },          { "511", { 511 } },
        { "4096", { 4096 } }, { "20000", { 20000 } }, { "random", randomSizes },
    };
    // The reference was prepared for 512 and these runs for 20000, so the prepared size must not
    // show in the output either.
    for (const auto& [name, sizes] : cases)
    {
        SCOPED_TRACE (juce::String ("blocks of ") + name);
        expectIdentical (reference, runInBlocks (busySettings, input, sizes, 20000));
    }
}

// One call carries 20000 samples. An own block of 16384 splits it into 16384 + 3616, two
// publications; a host maximum of 512 is raised to 8192 and gives 8192 + 8192 + 3616, three. The
// audio must match the reference in each case, even though the call is longer than the 512
// prepared for.
TEST (EngineFrame, LongBlocksAreSplitAndPublishTheMetersPerPart)
{
    struct Case
    {
        int preparedBlockSize;
        juce::uint32 expectedPublications;
    };

    const auto input = programme (2, 20000);
    const auto reference = runInBlocks (busySettings, input, { 512 });

    // The engine's own block is the host's maximum held to 8192 ... 16384.
    for (const auto& c : { Case { 20000, 2 }, Case { 16384, 2 }, Case { 512, 3 } })
    {
        SCOPED_TRACE ("prepared for " + juce::String (c.preparedBlockSize));
        EngineRig rig (rate, c.preparedBlockSize);
        applySettings (rig, busySettings);
        rig.prepare (rate, c.preparedBlockSize);

        auto output = input;
        const auto before = rig.engine->meters.count();
        rig.processBlock (output);
        EXPECT_EQ (rig.engine->meters.count() - before, c.expectedPublications);
        expectIdentical (reference, output);
    }
}

TEST (EngineFrame, ChannelsBeyondTheSecondComeOutSilent)
{
    const auto stereoInput = programme (2, 4096);
    const auto stereoOutput = runInBlocks (busySettings, stereoInput, { 512 });

    juce::AudioBuffer<float> three (3, 4096);
    for (int ch = 0; ch < 2; ++ch)
        three.copyFrom (ch, 0, stereoInput, ch, 0, 4096);
    // The third channel gets real signal, so silence at its output shows that the engine cleared
    // it.
    three.copyFrom (2, 0, stereoInput, 0, 0, 4096);
    const auto output = runInBlocks (busySettings, three, { 512 });

    EXPECT_EQ (output.getMagnitude (2, 0, 4096), 0.0f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            ASSERT_EQ (output.getSample (ch, i), stereoOutput.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

TEST (EngineFrame, MonoRunsLikeTheLeftOfAnEqualStereoPair)
{
    const auto mono = programme (1, 24000);
    juce::AudioBuffer<float> pair (2, 24000);
    for (int ch = 0; ch < 2; ++ch)
        pair.copyFrom (ch, 0, mono, 0, 0, 24000);

    EngineRig rig (rate, 512);
    applySettings (rig, busySettings);
    rig.prepare (rate, 512);
    auto monoOutput = mono;
    rig.process (monoOutput, 512);
    // A mono run fills both meter slots, so a reader of the second one sees the same values as in
    // the first.
    EXPECT_EQ (rig.engine->meters.outputLevelDb (1), rig.engine->meters.outputLevelDb (0));
    EXPECT_EQ (rig.engine->meters.gainReductionDb (1), rig.engine->meters.gainReductionDb (0));

    const auto pairOutput = runInBlocks (busySettings, pair, { 512 });
    for (int i = 0; i < 24000; ++i)
        ASSERT_EQ (monoOutput.getSample (0, i), pairOutput.getSample (0, i)) << "sample " << i;
}

TEST (EngineFrame, FaultyInputSamplesNeverReachTheOutput)
{
    const std::pair<const char*, float> faults[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN() },
        { "+Inf", std::numeric_limits<float>::infinity() },
        { "-Inf", -std::numeric_limits<float>::infinity() },
        { "1e30", 1.0e30f },
        { "-1e30", -1.0e30f },
        { "2e6", 2.0e6f },
    };
    constexpr int faultAt = 4800;
    // Counted from the end of the longer burst, 4800 + 8 + 480 = 5288, so both burst lengths share
    // one point.
    const auto recovered = faultAt + 8 + (int) (0.01 * rate);

    for (const auto& [name, fault] : faults)
        for (const auto burstLength : { 1, 8 })
        {
            SCOPED_TRACE (juce::String (name) + " x " + juce::String (burstLength));
            auto faulty = programme (2, 24000);
            // The faults must leave no lasting trace: from the recovery point on, the output has
            // to equal that of a run with zeros in their place. Large finite values count as
            // faults too; 1e30 squared is far beyond the float range of about 3.4e38.
            auto zeroed = faulty;
            for (int i = faultAt; i < faultAt + burstLength; ++i)
            {
                faulty.setSample (0, i, fault);
                zeroed.setSample (0, i, 0.0f);
            }

            const auto output = runInBlocks (busySettings, faulty, { 512 });
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_TRUE (std::isfinite (output.getSample (ch, i))) << "channel " << ch << " sample " << i;

            expectIdentical (runInBlocks (busySettings, zeroed, { 512 }), output, recovered);
        }
}

TEST (EngineFrame, ClearsTheBufferUntilPreparedAndLeavesTheMetersAlone)
{
    ParameterHost host (TOLVAudioProcessor::createParameterLayout());
    CompressorEngine engine (host.state);

    auto buffer = programme (2, 256);
    engine.process (buffer);
    EXPECT_EQ (sig::largestMagnitude (buffer), 0.0f);
    EXPECT_EQ (engine.meters.count(), 0u);
    EXPECT_EQ (engine.meters.outputLevelDb (0), -100.0f);

    // A sample rate of 0 must leave the engine unprepared. The buffer is filled again because the
    // call above cleared it.
    engine.prepare (0.0, 512);
    buffer = programme (2, 256);
    engine.process (buffer);
    EXPECT_EQ (sig::largestMagnitude (buffer), 0.0f);
    EXPECT_EQ (engine.meters.count(), 0u);

    juce::AudioBuffer<float> noChannels (0, 256);
    // Nothing is asserted here: with no channels the call only has to return.
    engine.process (noChannels);
}

TEST (EngineFrame, PublishesPeakLevelsAndGainReductionOncePerBlock)
{
    // Transparent: the compressor leaves the sine alone and no filter rings after it.
    EngineRig rig (rate, 512);
    applySettings (rig, transparentSettings);
    rig.prepare (rate, 512);
    const auto& meters = rig.engine->meters;

    auto sine = sig::sine (2, 4800, rate, 1000.0, 0.5f);
    sine.applyGain (1, 0, 4800, 0.25f);
    const auto before = meters.count();
    // Each block of 480 holds ten whole periods of 1 kHz and so the full peak: 0.5 is -6.02 dB on
    // the left, and 0.5 x 0.25 = 0.125 is -18.06 dB on the right.
    rig.process (sine, 480);
    EXPECT_EQ (meters.count() - before, 10u);
    EXPECT_NEAR (meters.outputLevelDb (0), -6.02f, 0.01f);
    EXPECT_NEAR (meters.outputLevelDb (1), -18.06f, 0.01f);
    EXPECT_EQ (meters.gainReductionDb (0), 0.0f);
    EXPECT_EQ (meters.gainReductionDb (1), 0.0f);

    auto silence = sig::silence (2, 480);
    // A single silent block must take the levels to the floor, so they may neither hold an earlier
    // peak nor fall slowly.
    rig.process (silence, 480);
    EXPECT_EQ (meters.outputLevelDb (0), -100.0f);
    EXPECT_EQ (meters.outputLevelDb (1), -100.0f);
}

TEST (EngineFrame, SnapJumpsToTheParametersWithoutRamps)
{
    EngineRig rig (rate, 512);
    applySettings (rig, { { id::outputHpf, 500.0f } });
    rig.prepare (rate, 512);
    auto warmUp = programme (2, 4800);
    rig.process (warmUp, 512);

    applySettings (rig, { { id::outputGain, -6.0f }, { id::mix, 0.0f }, { id::safeMode, limiterSetting::aggro } });
    // Has to come after the new values are set and before the next block. Otherwise gain and mix
    // would still ramp from the warm-up's settings, and the first samples would not be a scaled
    // copy.
    rig.engine->snapToParameters();

    const auto input = sig::noise (2, 512, 0.5f);
    auto output = input;
    rig.processBlock (output);
    // At a mix of 0 only the output gain may act, about 0.501 for -6 dB, although the 500 Hz
    // high-pass is still set. The gain is worked out from the value the parameter holds.
    expectScaledCopy (input, output, std::pow (10.0f, rig.value (id::outputGain) / 20.0f));
}

TEST (EngineFrame, PrepareStartsAfresh)
{
    const auto input = programme (2, 24000);
    const auto fresh = runInBlocks (busySettings, input, { 512 });

    EngineRig rig (rate, 512);
    applySettings (rig, busySettings);
    auto first = input;
    // This pass only leaves used filter, envelope and limiter state behind. Anything the following
    // prepare failed to reset would make the second pass differ from the new rig's output.
    rig.process (first, 512);
    rig.prepare (rate, 512);
    auto second = input;
    rig.process (second, 512);
    expectIdentical (fresh, second);
}

TEST (EngineFrame, MissingParametersReadAsTheirDefaults)
{
    const auto input = programme (2, 24000);
    const auto bound = runInBlocks ({}, input, { 512 });

    // The empty layout gives the engine no parameters to find, so its own fallbacks must equal the
    // defaults of the full layout, which the reference runs with no setting changed.
    EngineRig unbound (rate, 512, juce::AudioProcessorValueTreeState::ParameterLayout {});
    auto output = input;
    unbound.process (output, 512);
    expectIdentical (bound, output);
}
