// tolv-host: loads a VST3 plug-in through JUCE's own hosting, lists its
// parameters or runs a WAV file or a generated signal through it; or opens its
// window, with that audio playing through it in real time, sends the window X
// mouse and key events and takes a screenshot of it.

#include "hostkit/AudioStats.h"
#include "hostkit/CommandLine.h"
#include "hostkit/HostedPlugin.h"
#include "hostkit/RealtimeAudioThread.h"
#include "hostkit/SignalSpec.h"
#include "hostkit/WavFiles.h"
#include "display/VirtualDisplay.h"
#include "tolv-host/HostOptions.h"
#include "tolv-host/WindowSession.h"

#include <iostream>

namespace
{
constexpr int exitBadInput = 2;

// Returns the exit code, so that a caller can report and leave in one statement.
int fail (const juce::String& message)
{
    std::cerr << "tolv-host: " << message << std::endl;
    return exitBadInput;
}

void listParameters (juce::AudioPluginInstance& plugin)
{
    for (auto* parameter : plugin.getParameters())
    {
        // One line per parameter, separated by tabs: name, group, unit label, default as JUCE's
        // normalised 0 to 1 value with six decimals, and the same default as the plug-in words it.
        const auto defaultValue = parameter->getDefaultValue();
        std::cout << parameter->getName (1024) << "\t" << hostkit::groupNameOf (plugin, *parameter) << "\t"
                  << parameter->getLabel() << "\t" << juce::String (defaultValue, 6) << "\t"
                  << parameter->getText (defaultValue, 1024) << "\n";
    }
}

std::optional<hostkit::LoadedAudio> inputAudio (const HostOptions& options, juce::String& error)
{
    // A file takes precedence over --signal, and then --rate, --channels and --seconds have no
    // effect: the callers go by the rate and channel count of the returned audio.
    if (options.inputFile.isNotEmpty())
        return hostkit::readWav (juce::File::getCurrentWorkingDirectory().getChildFile (options.inputFile), error);

    // With the defaults this is 4 s at 48000 Hz, so 192000 samples.
    const auto numSamples = (int) (options.seconds * options.sampleRate);
    auto signal = hostkit::makeSignalFromSpec (options.signalSpec, options.numChannels, numSamples, options.sampleRate);
    if (! signal)
    {
        error = "bad --signal: " + options.signalSpec;
        return std::nullopt;
    }
    return hostkit::LoadedAudio { std::move (*signal), options.sampleRate };
}

int renderOffline (juce::AudioPluginInstance& plugin, const HostOptions& options, const hostkit::LoadedAudio& input)
{
    // Processing overwrites its buffer, so it works on a copy; the input is still needed for the
    // level lines.
    auto output = input.audio;
    hostkit::processInBlocks (plugin, output, options.blockSize);

    // Continues the line that run() began, hence the leading comma; playWithWindow() does the
    // same.
    std::cout << ", " << output.getNumSamples() << " frames\n"
              << hostkit::describeLevels ("in ", input.audio) << hostkit::describeLevels ("out", output);

    if (options.outputFile.isNotEmpty())
    {
        const auto outFile = juce::File::getCurrentWorkingDirectory().getChildFile (options.outputFile);
        juce::String error;
        if (! hostkit::writeWav (outFile, output, input.sampleRate, error))
            return fail (error);
        std::cout << "wrote " << outFile.getFullPathName() << "\n";
    }
    return 0;
}

/** The input plays round and round through the plug-in, on an audio thread, while the
    window is open. */
int playWithWindow (juce::AudioPluginInstance& plugin, const HostOptions& options, const hostkit::LoadedAudio& input)
{
    std::cout << ", window" << std::endl;

    hostkit::RealtimeAudioThread audio (plugin, input.audio, input.sampleRate, options.blockSize);
    audio.start();
    juce::String error;
    const auto done = runWindowSession (plugin, options, std::cout, error);
    // Stopped before the result is looked at, so the thread has ended on failure too, before run()
    // releases the plug-in's resources.
    audio.stop();

    if (! done)
        return fail (error);
    std::cout << "audio: " << audio.blocksProcessed() << " blocks while the window was open" << std::endl;
    return 0;
}

// The steps build on one another: the audio settles the sample rate and channel count, the plug-in
// is loaded for that rate, then come its parameters, its channel layout and prepareToPlay().
// Errors before that last call return at once, as there is nothing yet to release.
int run (const HostOptions& options)
{
    juce::String error;
    auto input = inputAudio (options, error);
    if (! input)
        return fail (error);
    if (input->audio.getNumChannels() > 2)
        return fail ("only mono or stereo input is supported");

    // Counted from the audio, not from the options: a mono file runs as one channel although
    // --channels defaults to 2.
    const auto numChannels = input->audio.getNumChannels();
    const auto pluginFile = juce::File::getCurrentWorkingDirectory().getChildFile (options.pluginPath);
    auto plugin = hostkit::loadVst3 (pluginFile, input->sampleRate, options.blockSize, error);
    if (plugin == nullptr)
        return fail ("cannot load plug-in: " + error);

    // Listing ends the run here, so --set, --out and the window options do nothing beside --list.
    if (options.listParameters)
    {
        listParameters (*plugin);
        return 0;
    }

    for (const auto& assignment : options.assignments)
    {
        // Split at the first "=", so in "A=B=C" the name is "A" and the text "B=C". Assignments
        // apply in the order given, and the last one for a name stands.
        const auto name = assignment.upToFirstOccurrenceOf ("=", false, false);
        const auto text = assignment.fromFirstOccurrenceOf ("=", false, false);
        if (! hostkit::setParameterFromText (*plugin, name, text))
            return fail ("no parameter named \"" + name + "\"");
    }

    // JUCE wants the bus layout settled before prepareToPlay(), so this cannot move below it.
    if (! hostkit::setMainChannelCount (*plugin, numChannels))
        return fail ("the plug-in refuses " + juce::String (numChannels) + " channel(s)");

    std::cout << plugin->getName() << " " << plugin->getPluginDescription().version << ", " << numChannels
              << " ch, " << input->sampleRate << " Hz, block " << options.blockSize;

    plugin->prepareToPlay (input->sampleRate, options.blockSize);
    // The result is kept rather than returned, so that releaseResources() follows a failed run as
    // well.
    const auto result = options.usesWindow() ? playWithWindow (*plugin, options, *input)
                                             : renderOffline (*plugin, options, *input);
    plugin->releaseResources();
    return result;
}
} // namespace

int main (int argc, char* argv[])
{
    const auto arguments = hostkit::commandLineArguments (argc, argv);

    // Tested before parsing, which would otherwise reject a lone help request for naming no
    // plug-in.
    if (hostkit::asksForHelp (arguments))
    {
        std::cout << hostUsage() << std::endl;
        return 0;
    }

    juce::String error;
    const auto options = parseHostOptions (arguments, error);
    if (! options)
        return fail (error + " (see --help)");

    // Comes before JUCE's GUI side is started below, so the display question is settled before
    // JUCE could connect to one. Offline runs skip it and need no display.
    if (options->usesWindow() && ! prepareVirtualDisplay())
        return fail ("the window options need an X display (try xvfb-run -a)");

    // Outlives the call to run(), whose locals include the plug-in, so the plug-in is destroyed
    // while JUCE is still up.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return run (*options);
}
