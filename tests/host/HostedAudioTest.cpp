/*
 * Feeds noise through the hosted plug-in in several channel layouts and block sizes and requires
 * every sample to come back bit for bit.
 */
#include "HostedTolv.h"

#include "hostkit/TestSignals.h"

struct PassThroughCase
{
    int numChannels;
    int blockSize;
};

// Until the engine runs, a prepared instance gives back exactly what it gets.
TEST_F (HostedTolv, PreparedBlocksPassThroughUnchanged)
{
    const PassThroughCase cases[] = { { 2, 512 }, { 1, 512 }, { 2, 37 }, { 1, 4096 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.numChannels) + " channel(s), block " + juce::String (c.blockSize));
        // The channel layout has to be set before prepareToPlay, which prepares for it.
        ASSERT_TRUE (hostkit::setMainChannelCount (*plugin, c.numChannels));
        plugin->prepareToPlay (sampleRate, c.blockSize);

        // Five full blocks and three samples more, so the last block is a short one: 37 gives 188
        // samples.
        const auto input = hostkit::makeNoise (c.numChannels, c.blockSize * 5 + 3, -6.0f);
        auto output = input;
        hostkit::processInBlocks (*plugin, output, c.blockSize);
        plugin->releaseResources();

        for (int ch = 0; ch < c.numChannels; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i)) << "channel " << ch << " sample " << i;
    }
}
