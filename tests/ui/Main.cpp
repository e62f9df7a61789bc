#include "rig/TemporaryConfigHome.h"
#include "display/VirtualDisplay.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    prepareVirtualDisplay();
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // Processors made by the window tests keep their presets in a temporary folder.
    const TemporaryConfigHome configHome { TemporaryConfigHome::Variable::xdgConfigHome };
    return RUN_ALL_TESTS();
}
