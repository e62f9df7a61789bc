// tolv-bench-peers: times the built TOLV.vst3 against the LV2 compressors that users of this
// platform run, on the same stereo noise and drum loop, through JUCE's own plug-in hosting.

#include "hostkit/CommandLine.h"
#include "hostkit/SignalSpec.h"
#include "side-by-side/BenchOptions.h"
#include "side-by-side/ContenderRun.h"
#include "side-by-side/ResultTable.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
// Also returned when TOLV itself cannot be measured, since that goes through fail() too.
constexpr int exitBadInput = 2;
constexpr int exitSettingsNotTaken = 1;
constexpr float noiseLevelDb = -12.0f;

// Returns the exit code so that callers can print and leave in one statement.
int fail (const juce::String& message)
{
    std::cerr << "tolv-bench-peers: " << message << std::endl;
    return exitBadInput;
}

std::vector<BenchSignal> makeSignals (const BenchOptions& options, const RunPlan& plan)
{
    // Whole blocks only, at least the requested length.
    const auto blocks = (int) std::ceil (options.seconds * plan.sampleRate / plan.blockSize);
    const auto numSamples = blocks * plan.blockSize;

    std::vector<BenchSignal> signals;
    signals.push_back ({ "noise", testSignals::makeNoise (2, numSamples, noiseLevelDb) });
    signals.push_back ({ "drums", testSignals::makeDrums (2, numSamples, plan.sampleRate) });
    return signals;
}

// TOLV must stay first: run() checks the front result, and printTimings divides the front result's
// medians by the others'.
std::vector<Contender> makeContenders (const BenchOptions& options)
{
    auto contenders = makePeerContenders();
    contenders.insert (contenders.begin(), makeTolvContender (options.tolvBundle, options.tolvSettings));
    return contenders;
}

// A contender that cannot be loaded gets a line of its own and the listing goes on; the exit code
// is 0 either way.
int listParameters (const std::vector<Contender>& contenders, const RunPlan& plan)
{
    for (const auto& contender : contenders)
    {
        juce::String error;
        if (! listContenderParameters (contender, plan, error))
            std::cout << contender.label << ": cannot load: " << error << "\n";
    }
    return 0;
}

void printReport (const std::vector<ContenderResult>& results, const std::vector<BenchSignal>& signals,
                  const RunPlan& plan)
{
    // Both signals have the same length, so the first stands for all. The printed seconds come
    // from the real frame count: 480256 frames show as 10.01 s.
    const auto numSamples = signals.front().audio.getNumSamples();
    std::cout << "TOLV side by side: " << plan.sampleRate << " Hz, stereo, " << plan.blockSize << "-frame blocks, "
              << juce::String (numSamples / plan.sampleRate, 2) << " s (" << numSamples << " frames) per repetition, "
              << "1 warm-up + " << plan.repetitions << " timed repetitions, denormals flushed\n"
              << "signals: stereo noise at " << noiseLevelDb << " dB RMS, drum loop peaking at -6 dBFS\n\n";

    printSettings (std::cout, results, signals);
    std::cout << "\n";
    printTimings (std::cout, results, signals, plan.repetitions);

    const auto missing = std::count_if (results.begin(), results.end(), [] (const auto& r) { return r.missing; });
    if (missing > 0)
        std::cout << "\n" << missing << " peer(s) missing: run scripts/install-peers\n";
}

// An unmeasured contender has no settings, and all_of is true for an empty list, so a missing peer
// does not count as a setting that failed.
bool everySettingTook (const std::vector<ContenderResult>& results)
{
    return std::all_of (results.begin(), results.end(), [] (const auto& result) {
        return std::all_of (result.settings.begin(), result.settings.end(), [] (const auto& s) { return s.taken; });
    });
}

// Measures the contenders one after another and settles the exit code: 2 without a TOLV result, 1
// when a setting did not take, otherwise 0. Missing peers alone leave it at 0.
int run (const BenchOptions& options)
{
    const RunPlan plan { 48000.0, 512, options.repetitions };
    const auto contenders = makeContenders (options);

    if (options.listParameters)
        return listParameters (contenders, plan);

    const auto signals = makeSignals (options, plan);
    std::vector<ContenderResult> results;
    for (const auto& contender : contenders)
    {
        // Progress goes to the error stream, so redirected standard output holds just the report.
        std::cerr << "measuring " << contender.label << "..." << std::endl;
        results.push_back (runContender (contender, signals, plan));
    }

    // Checked before printing because every ratio in the table needs TOLV's medians.
    if (! results.front().measured)
        return fail ("cannot measure TOLV: " + results.front().problem);

    printReport (results, signals, plan);

    // Comes after the report, so the timings and the NOT TAKEN marks are printed even when the
    // exit code signals failure.
    if (! everySettingTook (results))
    {
        std::cerr << "tolv-bench-peers: a setting did not take (see NOT TAKEN above)" << std::endl;
        return exitSettingsNotTaken;
    }
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    const auto arguments = hostkit::commandLineArguments (argc, argv);

    if (hostkit::asksForHelp (arguments))
    {
        std::cout << benchUsage() << std::endl;
        return 0;
    }

    juce::String error;
    // The bundle path built into the program serves as the default when --tolv is not given.
    const auto options = parseBenchOptions (arguments, TOLV_VST3_BUNDLE, error);
    if (! options)
        return fail (error + " (see --help)");

    // Has to outlive all plug-in work in run(). Help and bad arguments return before it, without
    // starting JUCE's message system.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return run (*options);
}
