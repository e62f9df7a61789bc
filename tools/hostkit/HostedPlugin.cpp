/*
 * Loads plug-ins through JUCE's hosting classes and drives them as a host would. Both loaders
 * share one path that scans an identifier and creates the first type found. The other functions
 * work on the resulting instance: they set its channels, find and change parameters, and push
 * audio through it in blocks.
 */
#include "hostkit/HostedPlugin.h"

#include <algorithm>

namespace hostkit
{
namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadFirstType (juce::AudioPluginFormat* format, const juce::String& identifier,
                                                          double sampleRate, int blockSize, juce::String& error)
{
    juce::AudioPluginFormatManager manager;
    // The manager owns `format` from here on and deletes it on every way out, including the early
    // return.
    manager.addFormat (format);

    juce::OwnedArray<juce::PluginDescription> types;
    format->findAllTypesForFile (types, identifier);

    if (types.isEmpty())
    {
        error = "no plug-in found in " + identifier;
        return nullptr;
    }

    auto instance = manager.createPluginInstance (*types.getFirst(), sampleRate, blockSize, error);
    // Guarantees a message with every null result, even if the creation gave none.
    if (instance == nullptr && error.isEmpty())
        error = "could not create " + identifier;
    return instance;
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error)
{
    // Checked first so that a wrong path gets its own message instead of "no plug-in found".
    if (! bundle.exists())
    {
        error = "no such plug-in: " + bundle.getFullPathName();
        return nullptr;
    }
    return loadFirstType (new juce::VST3PluginFormat(), bundle.getFullPathName(), sampleRate, blockSize, error);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const juce::String& uri, double sampleRate, int blockSize,
                                                    juce::String& error)
{
    return loadFirstType (new juce::LV2PluginFormat(), uri, sampleRate, blockSize, error);
}

bool setMainChannelCount (juce::AudioPluginInstance& plugin, int numChannels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    // Starts from the current layout so that buses other than the first input and output keep
    // their channels.
    auto layout = plugin.getBusesLayout();

    // A plug-in without an input bus, as many instruments are, cannot be given a main pair.
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;

    layout.inputBuses.getReference (0) = set;
    layout.outputBuses.getReference (0) = set;
    return plugin.setBusesLayout (layout);
}

// Needs the exact name and returns the first match. The generous length limit keeps long names
// from being cut before the comparison.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (1024) == name)
            return parameter;
    return nullptr;
}

bool setParameterFromText (juce::AudioPluginInstance& plugin, const juce::String& name, const juce::String& text)
{
    auto* parameter = findParameter (plugin, name);
    if (parameter == nullptr)
        return false;

    parameter->beginChangeGesture();
    // getValueForText gives the normalised 0 to 1 value that setValueNotifyingHost expects.
    parameter->setValueNotifyingHost (parameter->getValueForText (text));
    parameter->endChangeGesture();
    return true;
}

juce::String groupNameOf (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& parameter)
{
    const auto groups = plugin.getParameterTree().getGroupsForParameter (&parameter);
    // The groups come outermost first, so the last one is the group that directly holds the
    // parameter.
    return groups.isEmpty() ? juce::String() : groups.getLast()->getName();
}

void processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, int blockSize)
{
    processInBlockSequence (plugin, audio, { blockSize });
}

// `blockSizes` must not be empty and its sizes must be positive, since they set the buffer size
// and move `start` forward.
void processInBlockSequence (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio,
                             const std::vector<int>& blockSizes)
{
    juce::MidiBuffer midi;
    const auto numChannels = audio.getNumChannels();
    // processBlock works in place, so the buffer needs room for the larger of the input and output
    // counts, even if `audio` has fewer channels.
    const auto pluginChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(),
                                            numChannels);
    const auto largestBlock = *std::max_element (blockSizes.begin(), blockSizes.end());
    juce::AudioBuffer<float> block (pluginChannels, largestBlock);

    size_t next = 0;
    for (int start = 0; start < audio.getNumSamples();)
    {
        // The last block is cut to what remains: 1000 frames in sizes 256 and 100 run as 256, 100,
        // 256, 100, 256, 32.
        const auto length = juce::jmin (blockSizes[next++ % blockSizes.size()], audio.getNumSamples() - start);
        // Shrinks within the memory allocated for the largest block, so the loop does not
        // reallocate.
        block.setSize (pluginChannels, length, false, false, true);
        // The buffer still holds the previous output, which would otherwise feed back into
        // channels that `audio` does not fill.
        block.clear();

        for (int ch = 0; ch < numChannels; ++ch)
            block.copyFrom (ch, 0, audio, ch, start, length);

        // The plug-in may have left events of its own in the buffer.
        midi.clear();
        plugin.processBlock (block, midi);

        for (int ch = 0; ch < numChannels; ++ch)
            audio.copyFrom (ch, start, block, ch, 0, length);
        start += length;
    }
}
} // namespace hostkit
