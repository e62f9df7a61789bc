/*
 * Checks what the loaded plug-in tells a host about itself and which bus layouts it accepts. No
 * audio is processed; the tests query the fixture's instance and, for the layouts, ask it to
 * change.
 */
#include "HostedTolv.h"

using juce::AudioChannelSet;

TEST_F (HostedTolv, ReportsItsIdentity)
{
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ (description.name, "TOLV");
    EXPECT_EQ (description.manufacturerName, "Qelvar");
    EXPECT_EQ (description.version, "1.5.0");
    EXPECT_EQ (description.category, "Fx|Dynamics");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (plugin->getName(), "TOLV");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    // A tail of zero tells the host that no sound continues once the input has ended.
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (plugin->hasEditor());
}

TEST_F (HostedTolv, StartsWithStereoBusesNamedInputAndOutput)
{
    // The bus pointers are dereferenced below, so a missing bus has to end the test here.
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), AudioChannelSet::stereo());
}

// accepted is the result expected from setBusesLayout().
struct LayoutCase
{
    AudioChannelSet input, output;
    bool accepted;
};

// 5.1 on both sides matches but is still refused, so equal channel counts alone are not enough.
TEST_F (HostedTolv, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    const LayoutCase cases[] = {
        { AudioChannelSet::mono(), AudioChannelSet::mono(), true },
        { AudioChannelSet::stereo(), AudioChannelSet::stereo(), true },
        { AudioChannelSet::stereo(), AudioChannelSet::mono(), false },
        { AudioChannelSet::mono(), AudioChannelSet::stereo(), false },
        { AudioChannelSet::create5point1(), AudioChannelSet::create5point1(), false },
        { AudioChannelSet::quadraphonic(), AudioChannelSet::stereo(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        // The same instance takes the cases in turn, so an accepted layout is still in force when
        // the next one is requested.
        EXPECT_EQ (plugin->setBusesLayout (layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}
