#include "HostedTolv.h"

#include "hostkit/HostedPlugin.h"

#include <cmath>
#include <utility>
#include <vector>

// The character stages and the automatic gain through the built VST3.

namespace
{
using Settings = std::vector<std::pair<const char*, const char*>>;

Settings operator+ (Settings a, const Settings& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

juce::AudioBuffer<float> sine (double frequencyHz, float amplitude, int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
        for (int ch = 0; ch < 2; ++ch)
            audio.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / 48000.0));
    return audio;
}
} // namespace

class HostedCharacter : public HostedTolv
{
protected:
    juce::AudioBuffer<float> run (const Settings& settings, const juce::AudioBuffer<float>& input)
    {
        plugin->prepareToPlay (sampleRate, blockSize);
        for (auto* p : plugin->getParameters())
            p->setValueNotifyingHost (p->getDefaultValue());
        for (const auto& [name, text] : settings)
            EXPECT_TRUE (hostkit::setParameterFromText (*plugin, name, text)) << name;
        auto output = input;
        hostkit::processInBlocks (*plugin, output, blockSize);
        plugin->releaseResources();
        return output;
    }

    /** What `extra` adds to `base`, in dB, over the last quarter (once everything has settled). */
    float addedGainDb (const Settings& base, const Settings& extra, const juce::AudioBuffer<float>& input)
    {
        const auto without = run (base, input);
        const auto added = run (base + extra, input);
        const auto start = input.getNumSamples() * 3 / 4, length = input.getNumSamples() - start;
        return juce::Decibels::gainToDecibels (added.getRMSLevel (0, start, length) / without.getRMSLevel (0, start, length));
    }
};

TEST_F (HostedCharacter, EachStageAddsItsGain)
{
    struct Case
    {
        const char* name;
        Settings base, extra;
        double frequencyHz;
        float addedDb;
    };
    const Settings transparent { { "Compressor Type", "zero" }, { "Transformer", "Off" }, { "Limiter Mode", "Off" } };
    const Case cases[] = {
        // The static make-up at -18 dB (3.494 dB) and the half-decibel lift at 0 dB input gain.
        { "auto gain at -18 dB", { { "Threshold", "-18" } }, { { "Auto Gain", "On" } }, 1000.0, 3.994f },
        // 9.310 dB of make-up at -40 dB, and the 12 dB of a lowered input given back.
        { "auto gain at -40 dB, input -12 dB", { { "Threshold", "-40" }, { "Input", "-12" } }, { { "Auto Gain", "On" } }, 1000.0, 21.310f },
        // Detail 10 (shown as 6 dB) lifts a signal far below the threshold by 9.2 dB.
        { "detail", transparent + Settings { { "Threshold", "-20" } }, { { "Detail", "6" } }, 1000.0, 9.2f },
        { "depth +9 dB at 40 Hz", transparent, { { "Depth", "9" } }, 40.0, 8.8176f },
        { "tone -8 dB at 3 kHz", transparent, { { "Tone", "-8" } }, 3000.0, -3.8262f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (addedGainDb (c.base, c.extra, sine (c.frequencyHz, 0.0003f, 3 * 48000)), c.addedDb, 0.02f);
    }
}
