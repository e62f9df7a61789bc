#include "rig/TemporaryConfigHome.h"
#include "support/ChildProcessCases.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // No test run reads or writes the real user's preset folder.
    const TemporaryConfigHome configHome { TemporaryConfigHome::Variable::xdgConfigHome };
    if (const auto childExitCode = ChildProcessCases::runIfAsked (argc, argv))
        return *childExitCode;

    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
