// tolv-golden-renders: renders every golden scenario through the engine and
// writes its reference file into a folder (tests/data/golden in the source tree).

#include "rig/GoldenReference.h"
#include "hostkit/CommandLine.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
const char* const usage = "usage: tolv-golden-renders [--only NAME] FOLDER\n"
                          "       tolv-golden-renders --list\n"
                          "Writes FOLDER/<scenario>.golden for every scenario (or only NAME).\n";

// Returns the exit code, so that main can report and leave in one statement. Messages go to
// stderr, which keeps the output of --list clean for other programs.
int fail (const juce::String& message)
{
    std::cerr << message << "\n";
    return 2;
}

bool writeScenario (const golden::Scenario& scenario, const juce::File& folder)
{
    golden::Reference reference;
    // The step used to store each render is the one held by the reference being written, so the
    // two must stay together.
    for (auto signal : golden::allSignals)
        reference.renders.push_back (golden::storeRender (golden::render (scenario, signal), reference.step));

    const auto file = golden::referenceFile (folder, scenario);
    if (! golden::writeReference (file, reference))
        return false;
    std::cout << scenario.name << ": " << file.getSize() << " bytes\n";
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    // Lives until main returns, so JUCE stays initialised through every render.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto arguments = hostkit::commandLineArguments (argc, argv);

    if (hostkit::asksForHelp (arguments))
    {
        std::cout << usage;
        return 0;
    }

    if (arguments.size() == 1 && arguments[0] == "--list")
    {
        for (const auto& scenario : golden::scenarios())
            std::cout << scenario.name << "\n";
        return 0;
    }

    juce::String only;
    // Dropping the option and its name leaves just the folder, so the check below serves both
    // forms: `--only X out` becomes `out`.
    if (arguments.size() == 3 && arguments[0] == "--only")
    {
        only = arguments[1];
        arguments.removeRange (0, 2);
    }
    // A leading dash is refused so that a mistyped option is not taken for a folder name.
    if (arguments.size() != 1 || arguments[0].startsWith ("-"))
        return fail (juce::String ("tolv-golden-renders: bad arguments\n") + usage);

    // getChildFile accepts an absolute path as it is, so relative and absolute folders both work.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[0]);
    auto written = 0;
    for (const auto& scenario : golden::scenarios())
    {
        if (only.isNotEmpty() && only != scenario.name)
            continue;
        // Stops at the first failure; files written before it stay in the folder.
        if (! writeScenario (scenario, folder))
            return fail ("tolv-golden-renders: cannot write " + golden::referenceFile (folder, scenario).getFullPathName());
        ++written;
    }

    // Otherwise a misspelled scenario name would end in success with nothing written.
    if (written == 0)
        return fail ("tolv-golden-renders: no scenario named " + only);
    return 0;
}
