/*
 * Sends test signals through the loaded plug-in and compares the output with a reference, either
 * sample by sample or by peak or RMS level. The bypass test calls configure() and processes in two
 * parts, because it changes a parameter in mid-stream; the other tests go through run(), which
 * configures, processes a copy of the input and releases the plug-in again. configure() has to
 * come before any measured audio, since it sets the channel count, resets the parameters and
 * prepares the engine. One plug-in instance serves all the runs within a test.
 */
#include "HostedTolv.h"

#include "signals/SignalBuffers.h"
#include "support/AudioExpectations.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

// The engine through the built VST3: what a host sees.

namespace
{
using Settings = std::vector<std::pair<const char*, const char*>>;

/** Settings under which every stage before the output end leaves a quiet signal alone. */
const Settings transparent { { "Compressor Type", "zero" }, { "Transformer", "Off" }, { "Threshold", "0" } };

// Puts b after a, and configure() applies entries in order, so when both name the same parameter
// the value from b wins. Taking a by value leaves the shared constant transparent unchanged.
Settings operator+ (Settings a, const Settings& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// The exponent is -0.01 dB divided by 20, which gives about 0.99885.
float ceilingAmplitude() { return std::pow (10.0f, -0.0005f); }

// Returns the peak over all channels from start to the end, or 0 for a buffer without channels.
// start must not lie beyond the end, or the sample count turns negative.
float largestMagnitude (const juce::AudioBuffer<float>& audio, int start = 0)
{
    float largest = 0.0f;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        largest = juce::jmax (largest, audio.getMagnitude (ch, start, audio.getNumSamples() - start));
    return largest;
}

// The sign flips every 48 samples: 0 to 47 are +peak, 48 to 95 are -peak. One period is thus 96
// samples, or 500 Hz at 48 kHz, and all channels are identical.
juce::AudioBuffer<float> squareWave (int numChannels, int numSamples, float peak)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            audio.setSample (ch, i, (i / 48) % 2 == 0 ? peak : -peak);
    return audio;
}
} // namespace

class HostedEngine : public HostedTolv
{
protected:
    /** Applies the settings, lets one block deliver them, then prepares afresh so
        that the engine starts at rest on them. */
    void configure (const Settings& settings, int numChannels, double rate, int maximumBlockSize)
    {
        // ASSERT_TRUE needs a function that returns void and leaves only configure() itself; the
        // caller goes on after a failure here, which GoogleTest has then recorded.
        ASSERT_TRUE (hostkit::setMainChannelCount (*plugin, numChannels));
        plugin->prepareToPlay (rate, maximumBlockSize);
        // Going back to the defaults first keeps settings of an earlier run() in the same test
        // from leaking into this one.
        for (auto* parameter : plugin->getParameters())
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
        for (const auto& [name, text] : settings)
            ASSERT_TRUE (hostkit::setParameterFromText (*plugin, name, text)) << name;
        // Never a block above the prepared size: JUCE's VST3 client relies on it.
        const auto deliveryLength = juce::jmin (64, maximumBlockSize);
        // Only the processing matters here, the audio is thrown away. When the longest block is
        // one sample, this delivery block is one sample too.
        auto delivery = testSignals::makeNoise (numChannels, deliveryLength, -20.0f);
        hostkit::processInBlocks (*plugin, delivery, deliveryLength);
        plugin->releaseResources();
        plugin->prepareToPlay (rate, maximumBlockSize);
    }

    juce::AudioBuffer<float> run (const Settings& settings, const juce::AudioBuffer<float>& input,
                                  const std::vector<int>& blockSizes = { blockSize }, double rate = sampleRate)
    {
        // The plug-in is prepared for the longest block in the list, so { 37, 512, 1000 } prepares
        // for 1000. The list must hold at least one size, because the iterator is dereferenced at
        // once.
        const auto largest = *std::max_element (blockSizes.begin(), blockSizes.end());
        configure (settings, input.getNumChannels(), rate, largest);
        auto output = input;
        hostkit::processInBlockSequence (*plugin, output, blockSizes);
        plugin->releaseResources();
        return output;
    }
};

TEST_F (HostedEngine, SilenceStaysExactlyZero)
{
    const Settings cases[] = {
        {},
        { { "Output", "12" }, { "Output HPF", "1000" }, { "Output LPF", "2000" }, { "Limiter Mode", "Aggro" } },
        { { "Global Mix", "50" }, { "Bypass", "On" } },
    };
    for (const auto& settings : cases)
        for (const int channels : { 1, 2 })
        {
            juce::AudioBuffer<float> silence (channels, 48000);
            silence.clear();
            // The comparison is exact, so even a tiny offset or a decaying remainder from a filter
            // counts as a failure.
            EXPECT_EQ (largestMagnitude (run (settings, silence)), 0.0f) << channels << " channel(s)";
        }
}

TEST_F (HostedEngine, QuietSignalsPassBitExactWithBothFiltersOff)
{
    // Each entry has to leave both filters off. 9.4 and 20000.6 do so by rounding to 9 and 20001,
    // just outside the range of 10 to 20000 Hz.
    const Settings offValues[] = {
        {}, { { "Output HPF", "Off" } }, { { "Output HPF", "9.4" } }, { { "Output LPF", "Off" } }, { { "Output LPF", "20000.6" } },
    };
    for (const int channels : { 1, 2 })
        for (const auto& off : offValues)
        {
            SCOPED_TRACE (juce::String (channels) + " channel(s), " + (off.empty() ? "defaults" : off[0].second));
            const auto input = testSignals::makeNoise (channels, 24000, -20.0f);
            expectIdentical (input, run (transparent + off, input, { 37, 512, 1000 }));
        }
}

TEST_F (HostedEngine, BypassGivesTheInputBackAfterItsCrossfadeAtEveryRate)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        configure ({ { "Output", "12" } }, 2, rate, blockSize);

        // The last 8000 samples leave room for the ramp at every rate: at 192 kHz it takes 3840 of
        // them, so more than 4000 dry samples remain to compare.
        const auto input = testSignals::makeNoise (2, 8 * blockSize + 8000, -12.0f);
        auto output = input;
        // head and tail own no samples but point into output, so processing them writes straight
        // into it. output must keep its memory while they are in use.
        juce::AudioBuffer<float> head (output.getArrayOfWritePointers(), 2, 0, 8 * blockSize);
        hostkit::processInBlocks (*plugin, head, blockSize);
        // The switch comes between two process calls without a new prepare, so the engine has to
        // fade from running audio instead of starting in bypass.
        ASSERT_TRUE (hostkit::setParameterFromText (*plugin, "Bypass", "On"));
        juce::AudioBuffer<float> tail (output.getArrayOfWritePointers(), 2, 8 * blockSize, 8000);
        hostkit::processInBlocks (*plugin, tail, blockSize);
        plugin->releaseResources();

        // A 20 ms ramp: its last sample is the first that is dry.
        const auto firstDry = 8 * blockSize + (int) std::floor (0.02 * rate) - 1;
        expectIdentical (input, output, firstDry);
        // The sample before must still differ, which also catches a ramp that is too short. At 48
        // kHz the ramp has 960 samples, so offset 959 after the switch is dry and 958 is not. The
        // 12 dB of gain keeps wet and dry apart.
        EXPECT_NE (output.getSample (0, firstDry - 1), input.getSample (0, firstDry - 1));
    }
}

// The filter and threshold settings would alter a wet signal, so an exact copy scaled by
// 10^(12/20), about 3.98, shows that nothing wet gets in while the output gain still applies.
TEST_F (HostedEngine, MixZeroGivesTheInputTimesTheOutputGainExactly)
{
    const auto input = testSignals::makeNoise (2, 24000, -20.0f);
    const auto output = run ({ { "Global Mix", "0" }, { "Output", "12" }, { "Output HPF", "500" }, { "Threshold", "-40" } }, input);
    expectScaledCopy (input, output, std::pow (10.0f, 12.0f / 20.0f));
}

TEST_F (HostedEngine, TheLimiterHoldsTheCeilingAtTwelveDecibelsOfGain)
{
    // The extra factor allows a rounding difference of about one last-place step in the float
    // result.
    const auto ceiling = ceilingAmplitude() * (1.0f + std::numeric_limits<float>::epsilon());
    for (const auto* mode : { "Safe", "Aggro" })
        for (const auto& input : { squareWave (2, 48000, 1.0f), testSignals::makeNoise (2, 48000, -4.8f) })
        {
            const auto output = run ({ { "Output", "12" }, { "Limiter Mode", mode } }, input);
            EXPECT_LE (largestMagnitude (output), ceiling) << mode;
            // Without a lower bound, a silent output would pass the ceiling check.
            EXPECT_GT (largestMagnitude (output), 0.9f) << mode;
        }
}

TEST_F (HostedEngine, OutputFiltersAreThreeDecibelsDownAtTheirCutoff)
{
    for (const auto* filter : { "Output HPF", "Output LPF" })
    {
        const auto input = testSignals::makeSine (2, 48000, sampleRate, 1000.0, -20.0f);
        const auto output = run (transparent + Settings { { filter, "1000" } }, input);
        // Only the second half is measured, so that the filter's settling at the start does not
        // count. Half power is 10 * log10(0.5) = -3.01 dB.
        const auto gainDb = juce::Decibels::gainToDecibels (output.getRMSLevel (0, 24000, 24000)
                                                            / input.getRMSLevel (0, 24000, 24000));
        EXPECT_NEAR (gainDb, -3.01f, 0.05f) << filter;
    }
}

TEST_F (HostedEngine, OutputDoesNotDependOnTheHostBlockSize)
{
    const Settings busy { { "Output HPF", "80" }, { "Output LPF", "12000" }, { "Output", "3" },     { "Global Mix", "70" },
                          { "Limiter Mode", "Aggro" }, { "Threshold", "-30" }, { "Compressor Type", "two" } };
    auto input = testSignals::makeDrums (2, 48000, sampleRate);
    input.applyGain (4.0f);
    const auto reference = run (busy, input);
    // Were the settings not applied, all runs below could agree without exercising the stages. A
    // peak clearly lower than the input's shows that they act.
    ASSERT_GT (largestMagnitude (input), 1.5f * largestMagnitude (reference)) << "the settings are in force";

    // The fixed seed gives the same sizes on each run. nextInt (3000) yields 0 to 2999, so a block
    // has 1 to 3000 samples and is never empty.
    juce::Random random (5);
    std::vector<int> randomSizes;
    for (int i = 0; i < 200; ++i)
        randomSizes.push_back (1 + random.nextInt (3000));

    const std::vector<int> cases[] = { { 1 }, { 7 }, { 64 }, { 511 }, { 4096 }, { 20000 }, randomSizes };
    for (const auto& sizes : cases)
    {
        // The trace shows -1 for the random list, which has no single size.
        SCOPED_TRACE ("blocks of " + juce::String (sizes.size() == 1 ? sizes[0] : -1));
        expectIdentical (reference, run (busy, input, sizes));
    }
}

TEST_F (HostedEngine, FaultySamplesGiveFiniteOutputThatRecoversWithinTenMilliseconds)
{
    // 1.0e30 is finite, so a check for NaN and infinity alone would let it through.
    const float faults[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 1.0e30f };
    constexpr int faultAt = 10000;
    for (const auto fault : faults)
    {
        SCOPED_TRACE (juce::String (fault));
        auto faulty = testSignals::makeDrums (2, 24000, sampleRate);
        auto zeroed = faulty;
        // Only channel 1 is hit, four samples in a row. zeroed has zeros in the same places and
        // serves as the reference for the recovery.
        for (int i = faultAt; i < faultAt + 4; ++i)
        {
            faulty.setSample (1, i, fault);
            zeroed.setSample (1, i, 0.0f);
        }

        const auto output = run ({ { "Output", "6" } }, faulty);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (output.getSample (ch, i))) << "channel " << ch << " sample " << i;

        // From here on the output must equal the zeroed run bit for bit, so nothing of the fault
        // may linger in the engine's state. At 48 kHz the comparison starts at 10000 + 4 + 480 =
        // 10484.
        expectIdentical (run ({ { "Output", "6" } }, zeroed), output, faultAt + 4 + (int) (0.01 * sampleRate));
    }
}
