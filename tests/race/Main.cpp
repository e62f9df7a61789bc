#include "rig/TemporaryConfigHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // No test run reads or writes the real user's preset folder.
    const TemporaryConfigHome configHome { TemporaryConfigHome::Variable::xdgConfigHome };
    return RUN_ALL_TESTS();
}
