// Every golden scenario rendered through the engine as it is now, against the
// reference files in tests/data/golden (written by tolv-golden-renders). A
// change that is meant to leave the output alone must keep every kept sample
// within 1e-6 of its reference.

#include "rig/GoldenReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>

namespace
{
constexpr float tolerance = 1.0e-6f;

juce::File referenceFolder() { return juce::File (TOLV_GOLDEN_DIR); }

// The name must be in the table, since the search result is used unchecked. Names from
// everyScenarioName() meet this, as they come from the same table.
const golden::Scenario& scenarioNamed (const std::string& name)
{
    const auto& all = golden::scenarios();
    return *std::find_if (all.begin(), all.end(), [&] (const auto& scenario) { return name == scenario.name; });
}

/** The parameter is the scenario's name, so that a failure names its scenario. */
class GoldenRender : public testing::TestWithParam<std::string>
{
};

TEST_P (GoldenRender, StaysWithinItsReference)
{
    const auto& scenario = scenarioNamed (GetParam());
    const auto file = golden::referenceFile (referenceFolder(), scenario);
    const auto reference = golden::readReference (file);
    ASSERT_TRUE (reference.has_value()) << file.getFullPathName() << " is missing or malformed";
    // Renders are matched to signals by index alone, so the counts have to agree before the loop
    // indexes them.
    ASSERT_EQ (reference->renders.size(), std::size (golden::allSignals));

    for (size_t s = 0; s < std::size (golden::allSignals); ++s)
    {
        const auto signal = golden::allSignals[s];
        // The step comes from the reference file, so the comparison follows what was stored there.
        const auto deviation = golden::compare (reference->renders[s], golden::render (scenario, signal), reference->step);
        // The deviation below is read only once the shapes are known to match.
        ASSERT_TRUE (deviation.sameShape) << golden::signalName (signal) << ": the render's length or channels changed";
        EXPECT_LE (deviation.largest, tolerance)
            << golden::signalName (signal) << ": largest deviation " << deviation.largest << " on channel "
            << deviation.channel << " at frame " << deviation.frame << " (reference " << deviation.expected << ", now "
            << deviation.actual << ")";
        // Printed for passing renders too, which makes a drift below the tolerance visible.
        std::cout << "[ golden   ] " << scenario.name << " " << golden::signalName (signal) << ": largest deviation "
                  << deviation.largest << (deviation.bitExact ? ", bit-exact" : ", not bit-exact") << "\n";
    }
}

std::vector<std::string> everyScenarioName()
{
    std::vector<std::string> names;
    for (const auto& scenario : golden::scenarios())
        names.emplace_back (scenario.name);
    return names;
}

// The scenario's name becomes the test's name, so it may hold only letters, digits and
// underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P (Scenarios, GoldenRender, testing::ValuesIn (everyScenarioName()),
                          [] (const testing::TestParamInfo<std::string>& param) { return param.param; });

TEST (GoldenReferences, BelongToTheScenariosOfTheTable)
{
    // insert reports false for a name already present. Two scenarios sharing a name would also
    // share one test name.
    std::set<juce::String> names;
    for (const auto& scenario : golden::scenarios())
        EXPECT_TRUE (names.insert (scenario.name).second) << "two scenarios named " << scenario.name;

    // Finds files left behind by a renamed or deleted scenario. The opposite case, a scenario
    // without its file, fails in GoldenRender.
    for (const auto& file : referenceFolder().findChildFiles (juce::File::findFiles, false, "*.golden"))
        EXPECT_EQ (names.count (file.getFileNameWithoutExtension()), 1u)
            << file.getFileName() << " belongs to no scenario: remove it";
}
} // namespace
