#include "rig/TemporaryConfigHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // The processor writes its preset folder: keep it away from the real user's.
    const TemporaryConfigHome configHome { TemporaryConfigHome::Variable::xdgConfigHome };
    return RUN_ALL_TESTS();
}
