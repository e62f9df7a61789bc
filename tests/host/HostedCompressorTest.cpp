/*
 * Measures the compressor from outside, as output over input, with the plug-in loaded in a host.
 * Steady levels are compared with the curves of compressorModel, a short burst shows how long the
 * gain is held, and drums check that a pair of equal channels is treated as mono. Every
 * measurement goes through run(), which resets the parameters first, so the order of the cases
 * does not matter.
 */
#include "HostedTolv.h"

#include "signals/SignalBuffers.h"
#include "support/CompressorModel.h"

#include <cmath>
#include <utility>
#include <vector>

// The compressor through the built VST3: each type's curve, the program-dependent
// hold, and linked stereo against mono.

namespace
{
namespace model = compressorModel;

using Settings = std::vector<std::pair<const char*, juce::String>>;

/** "Compressor Type" lists the types from 0 to 3 as "three" ... "zero". */
const char* typeText (int type)
{
    // The index runs against the names: type 0 is "three" and type 3 is "zero".
    static const char* const names[] = { "three", "two", "one", "zero" };
    return names[type];
}

/** A steady level on every channel, in `segments` of (ms, level) one after the other. */
juce::AudioBuffer<float> steadySegments (int numChannels, double sampleRate, const std::vector<std::pair<double, float>>& segments)
{
    // Each segment is rounded down by itself, here and in the loop below. Both must round alike,
    // or the writes would not fill the buffer exactly. At 48000 Hz, 200 ms is 9600 samples.
    int length = 0;
    for (const auto& segment : segments)
        length += (int) (segment.first * 0.001 * sampleRate);
    juce::AudioBuffer<float> audio (numChannels, length);
    int start = 0;
    for (const auto& [ms, level] : segments)
    {
        const auto count = (int) (ms * 0.001 * sampleRate);
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch, start), level, count);
        start += count;
    }
    return audio;
}

// Needs a nonzero input sample, which steadySegments gives as long as no segment has a level of 0.
// It is meaningful only where the output lines up with the input.
double gainDbAt (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int channel, int sample)
{
    return model::toDb (output.getSample (channel, sample) / input.getSample (channel, sample));
}
} // namespace

class HostedCompressor : public HostedTolv
{
protected:
    /** Every parameter at its default, then `settings`, prepared afresh; `input` run through in host blocks. */
    juce::AudioBuffer<float> run (const Settings& settings, const juce::AudioBuffer<float>& input)
    {
        EXPECT_TRUE (hostkit::setMainChannelCount (*plugin, input.getNumChannels()));
        // Settings of an earlier run would otherwise remain, as one plug-in instance serves all
        // runs of a test.
        for (auto* p : plugin->getParameters())
            p->setValueNotifyingHost (p->getDefaultValue());
        for (const auto& [name, text] : settings)
            EXPECT_TRUE (hostkit::setParameterFromText (*plugin, name, text)) << name;
        // Comes after the settings, so processing starts from them and does not move towards them
        // from the defaults.
        plugin->prepareToPlay (sampleRate, blockSize);
        auto output = input;
        hostkit::processInBlocks (*plugin, output, blockSize);
        plugin->releaseResources();
        return output;
    }
};

TEST_F (HostedCompressor, EachTypeCompressesASteadyLevelByItsCurve)
{
    // From 10 dB above down to -6 dBFS: the envelope settles on the level from above.
    const auto input = steadySegments (2, sampleRate, { { 200.0, 5.0f }, { 400.0, 0.5f } });
    for (int type = 0; type < 4; ++type)
        for (const auto* knee : { "Hard", "Soft" })
        {
            SCOPED_TRACE (juce::String (typeText (type)) + ", " + knee + " knee");
            const auto output = run ({ { "Compressor Type", typeText (type) }, { "Threshold", "-30" }, { "Knee Mode", knee },
                                       { "Transformer", "Off" }, { "Limiter Mode", "Off" } },
                                     input);
            const auto hardness = juce::String (knee) == "Hard" ? 1.0 : 0.0;
            const auto threshold = model::effectiveThresholdDb (-30.0, type);
            const auto levelDb = model::toDb (0.5);
            // Type 1 ("two") is the one checked against the feedback curve; the other three use
            // the static curve.
            const auto expected = type == 1 ? model::feedbackGainDb (levelDb, threshold, hardness)
                                            : model::staticGainDb (levelDb, threshold, type, hardness);
            // Only the last sample is compared, 400 ms after the level dropped, when the gain has
            // settled.
            for (int ch = 0; ch < 2; ++ch)
                EXPECT_NEAR (gainDbAt (input, output, ch, input.getNumSamples() - 1), expected, 0.01);
        }
}

// After an isolated transient the program-dependent release holds the gain
// before it lets go; the manual release starts at once.
TEST_F (HostedCompressor, TheProgramDependentReleaseHoldsAfterATransient)
{
    const auto input = steadySegments (1, sampleRate, { { 1000.0, 0.001f }, { 20.0, 0.5f }, { 300.0, 0.001f } });
    // The quiet second and the 20 ms burst end at 1.02 s, which is sample 48960 at 48000 Hz.
    const auto burstEnd = (int) (1.02 * sampleRate);

    // Types "one" and "zero" leave their input unvoiced: output over input is the gain itself.
    for (const auto type : { 2, 3 })
        for (const auto* mode : { "Manual", "Auto" })
        {
            SCOPED_TRACE (juce::String (typeText (type)) + ", " + mode);
            const auto output = run ({ { "Compressor Type", typeText (type) }, { "Threshold", "-30" }, { "Release Mode", mode },
                                       { "Transformer", "Off" }, { "Limiter Mode", "Off" } },
                                     input);
            // Looks for the lowest gain within 480 samples on either side of the burst's end, 10
            // ms at 48000 Hz. The strict comparison keeps the first of equal minima, so a flat
            // hold is measured from its start.
            int deepest = burstEnd - 480;
            for (int i = deepest; i < burstEnd + 480; ++i)
                if (gainDbAt (input, output, 0, i) < gainDbAt (input, output, 0, deepest))
                    deepest = i;
            // Counts samples until the gain has risen by 0.05 dB from its lowest point. The loop
            // has no bound of its own: it relies on the release getting that far within the 300 ms
            // tail.
            int held = 0;
            while (gainDbAt (input, output, 0, deepest + held) < gainDbAt (input, output, 0, deepest) + 0.05)
                ++held;
            const auto heldMs = held * 1000.0 / sampleRate;

            // Automatic release must hold for at least 4 ms with type "one" and 6 ms with type
            // "zero". Manual release must have let go within 1 ms.
            if (juce::String (mode) == "Auto")
                EXPECT_GE (heldMs, type == 2 ? 4.0 : 6.0);
            else
                EXPECT_LT (heldMs, 1.0);
        }
}

TEST_F (HostedCompressor, EqualChannelsInLinkedStereoComeOutAsMono)
{
    auto mono = testSignals::makeDrums (1, 48000, sampleRate);
    mono.applyGain (2.0f);
    juce::AudioBuffer<float> pair (2, mono.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        pair.copyFrom (ch, 0, mono, 0, 0, mono.getNumSamples());

    for (const auto* mode : { "Manual", "Auto" })
    {
        SCOPED_TRACE (mode);
        const Settings settings { { "Compressor Type", "two" }, { "Threshold", "-30" }, { "Release Mode", mode } };
        const auto monoOut = run (settings, mono);
        const auto pairOut = run (settings, pair);
        // Guards against an empty pass: without gain reduction the channels would match trivially.
        // The level has to fall below 0.7 of the input, about 3 dB down.
        ASSERT_LT (monoOut.getRMSLevel (0, 0, monoOut.getNumSamples()), 0.7f * mono.getRMSLevel (0, 0, mono.getNumSamples()))
            << "the compressor works";
        // Compared exactly, without a tolerance, so linking two equal channels may not even change
        // the rounding.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < mono.getNumSamples(); ++i)
                ASSERT_EQ (pairOut.getSample (ch, i), monoOut.getSample (0, i)) << "channel " << ch << " sample " << i;
    }
}
