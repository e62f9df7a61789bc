/*
 * Takes one contender through its whole measurement and collects the outcome in a ContenderResult.
 * The order is fixed: load, agree on stereo, prepare, apply settings, time every signal, read the
 * settings back, release. A failure before the timing returns early with `problem` filled in and
 * `measured` still false, so `timings` has entries only for a measured contender. Settings are
 * judged by what the plug-in displays afterwards, through settingTook.
 */
#include "side-by-side/ContenderRun.h"

#include "hostkit/HostedPlugin.h"

#include <cmath>
#include <iostream>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> load (const Contender& contender, const RunPlan& plan, juce::String& error)
{
    if (contender.isVst3)
        return hostkit::loadVst3 (juce::File (contender.identifier), plan.sampleRate, plan.blockSize, error);
    return hostkit::loadLv2 (contender.identifier, plan.sampleRate, plan.blockSize, error);
}

// Asks the LV2 format whether the URI yields any plug-in description, which tells a peer that is
// not installed from one that is there but failed to load.
bool isInstalledLv2 (const juce::String& uri)
{
    juce::LV2PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, uri);
    return ! types.isEmpty();
}

// Looks at the first character after leading spaces only: "-30 dB" and ".5" count as numbers,
// "three" does not.
bool startsWithNumber (const juce::String& text)
{
    const auto trimmed = text.trimStart();
    return trimmed.isNotEmpty() && juce::String ("+-.0123456789").containsChar (trimmed[0]);
}

/** Sets stereo main buses. A plug-in whose main input also carries a sidechain (more than two
    channels) is taken as it is: the extra channels get silence. */
bool mainBusesAreStereo (juce::AudioPluginInstance& plugin)
{
    // The fallback below accepts a layout the plug-in would not change, provided it has at least
    // two main inputs and exactly two main outputs.
    if (hostkit::setMainChannelCount (plugin, 2))
        return true;
    const auto* input = plugin.getBus (true, 0);
    const auto* output = plugin.getBus (false, 0);
    return input != nullptr && output != nullptr && input->getNumberOfChannels() >= 2
           && output->getNumberOfChannels() == 2;
}

// An unknown parameter name comes back as not taken, with a placeholder text, so it shows up in
// the report instead of ending the run.
AppliedSetting readBack (juce::AudioPluginInstance& plugin, const Setting& setting)
{
    auto* parameter = hostkit::findParameter (plugin, setting.parameterName);
    if (parameter == nullptr)
        return { setting, "(no such parameter)", false };

    const auto shown = parameter->getText (parameter->getValue(), 1024);
    return { setting, shown, settingTook (setting.text, shown) };
}

juce::String currentText (juce::AudioPluginInstance& plugin, const juce::String& parameterName)
{
    auto* parameter = hostkit::findParameter (plugin, parameterName);
    return parameter == nullptr ? juce::String() : parameter->getText (parameter->getValue(), 1024);
}

// TOLV has no ratio or attack control: say what its compressor type and detector give instead.
juce::String describeTolvDynamics (juce::AudioPluginInstance& plugin)
{
    const auto type = currentText (plugin, "Compressor Type");
    const auto detector = currentText (plugin, "Detector");
    // Empty for a type text the table does not know; the explanation is then left out and the two
    // quoted texts remain.
    const auto dynamics = describeTolvCompressorType (type);
    return "both follow Compressor Type \"" + type + "\" and Detector \"" + detector + "\""
           + (dynamics.isEmpty() ? juce::String() : ": " + dynamics);
}
} // namespace

// The form of the request decides the comparison. A text must match apart from case and outer
// spaces. A number must be met by a number: for "-30 dB" the tolerance is about 0.3, so "-30.2 dB"
// passes and "-31 dB" fails.
bool settingTook (const juce::String& requested, const juce::String& readBack)
{
    if (! startsWithNumber (requested))
        return requested.trim().equalsIgnoreCase (readBack.trim());
    if (! startsWithNumber (readBack))
        return false;

    const auto wanted = requested.getDoubleValue();
    const auto shown = readBack.getDoubleValue();
    // The small constant keeps a request for 0 from demanding an exact match, as 1 % of 0 is 0.
    return std::abs (wanted - shown) <= 0.01 * std::abs (wanted) + 1e-6;
}

ContenderResult runContender (const Contender& contender, const std::vector<BenchSignal>& signals, const RunPlan& plan)
{
    ContenderResult result;
    result.contender = contender;

    juce::String error;
    auto plugin = load (contender, plan, error);
    if (plugin == nullptr)
    {
        // Only an LV2 peer can be missing; a VST3 that fails to load reports the loader's own
        // error.
        result.missing = ! contender.isVst3 && ! isInstalledLv2 (contender.identifier);
        result.problem = result.missing ? "missing (run scripts/install-peers)" : error;
        return result;
    }

    const auto& description = plugin->getPluginDescription();
    result.description = (plugin->getName() + " " + description.version).trim() + " ("
                         + description.pluginFormatName + ")";

    if (! mainBusesAreStereo (*plugin))
    {
        result.problem = "refuses a stereo layout";
        return result;
    }

    // A main input of four channels gives 2 here. timeSignal sizes its buffer for them and leaves
    // them silent.
    const auto extraInputs = plugin->getBus (true, 0)->getNumberOfChannels() - 2;
    if (extraInputs > 0)
        result.description << ", " << extraInputs << " more input channel(s) (sidechain) fed silence";

    // JUCE's LV2 hosting makes a new plug-in instance in prepareToPlay and does not carry every
    // control value over, so the settings go in afterwards, as a host's automation would.
    plugin->prepareToPlay (plan.sampleRate, plan.blockSize);
    // Nothing is checked at this point; readBack decides after the timing whether each setting
    // took.
    for (const auto& setting : contender.settings)
        hostkit::setParameterFromText (*plugin, setting.parameterName, setting.text);

    for (const auto& signal : signals)
        result.timings.push_back (timeSignal (*plugin, signal.audio, plan.blockSize, plan.repetitions));

    // Read back after the run: the values the plug-in held while it was timed.
    for (const auto& setting : contender.settings)
        result.settings.push_back (readBack (*plugin, setting));
    // Added to the result's copy of the contender, and before releaseResources, from the type and
    // detector texts the plug-in shows after the run.
    if (contender.isVst3)
        result.contender.note = contender.note + "; " + describeTolvDynamics (*plugin);
    plugin->releaseResources();

    result.measured = true;
    return result;
}

// Applies none of the contender's settings and never prepares the plug-in, so the texts are the
// values it shows after loading.
bool listContenderParameters (const Contender& contender, const RunPlan& plan, juce::String& error)
{
    auto plugin = load (contender, plan, error);
    if (plugin == nullptr)
        return false;

    std::cout << contender.label << " (" << contender.identifier << ")\n";
    for (auto* parameter : plugin->getParameters())
        std::cout << "  " << parameter->getName (1024) << "\t" << parameter->getText (parameter->getValue(), 1024)
                  << "\n";
    return true;
}
