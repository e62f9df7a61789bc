/*
 * Loads the plug-in with a temporary configuration home and checks which preset files it writes
 * there and which it restores. Loading an instance is the only trigger: the tests call no function
 * to install anything. The TemporaryConfigHome has to be created before loadTolv(), so that the
 * plug-in meets the temporary folder when it starts, and being declared first it also outlives the
 * instances.
 */
#include "hostkit/HostedPlugin.h"
#include "rig/TemporaryConfigHome.h"

#include <gtest/gtest.h>

namespace
{
// A failed load is recorded with the loader's message, but the null pointer is still returned, so
// a caller that needs the instance has to assert on it.
std::unique_ptr<juce::AudioPluginInstance> loadTolv()
{
    juce::String error;
    auto plugin = hostkit::loadVst3 (juce::File (TOLV_VST3_BUNDLE), 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// The search does not enter subfolders, and sorting makes the order independent of the file
// system.
juce::Array<juce::File> shippedSources()
{
    auto files = juce::File (TOLV_RESOURCES_DIR).getChildFile ("presets").findChildFiles (juce::File::findFiles, false, "*.qel");
    files.sort();
    return files;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}
} // namespace

TEST (HostedPresetFolder, AFreshInstanceWritesTheTwentyFactoryPresetsAndTheManifest)
{
    const TemporaryConfigHome home;
    const auto root = home.presetRoot();
    const auto factory = root.getChildFile ("Factory");

    auto plugin = loadTolv();
    ASSERT_NE (plugin, nullptr);

    const auto sources = shippedSources();
    ASSERT_EQ (sources.size(), 20);
    // Folders are counted too, so any extra entry in Factory fails here, although the loop below
    // looks only at the expected names.
    EXPECT_EQ (factory.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 20);
    for (const auto& source : sources)
        EXPECT_EQ (bytesOf (factory.getChildFile (source.getFileName())), bytesOf (source)) << source.getFileName();

    EXPECT_TRUE (root.getChildFile ("User").isDirectory());
    juce::StringArray lines;
    lines.addLines (root.getChildFile (".Qelvar-shipped-presets-v1.txt").loadFileAsString());
    EXPECT_EQ (lines.size(), 21);  // twenty paths, each ended by a line feed
    EXPECT_EQ (lines[0], "Factory/808 Texture.qel");
    EXPECT_EQ (lines[19], "Factory/Vocal Push.qel");
    EXPECT_EQ (lines[20], "");
}

TEST (HostedPresetFolder, AnotherInstanceRepairsTheFactoryFiles)
{
    const TemporaryConfigHome home;
    const auto factory = home.presetRoot().getChildFile ("Factory");
    const auto source = juce::File (TOLV_RESOURCES_DIR).getChildFile ("presets/Smooth.qel");

    auto first = loadTolv();
    // One file is changed and another deleted while the first instance is still loaded. Both steps
    // are asserted, because without the damage the checks below would prove nothing.
    ASSERT_TRUE (factory.getChildFile ("Smooth.qel").replaceWithText ("changed"));
    ASSERT_TRUE (factory.getChildFile ("Sticky.qel").deleteFile());

    auto second = loadTolv();
    EXPECT_EQ (bytesOf (factory.getChildFile ("Smooth.qel")), bytesOf (source));
    EXPECT_TRUE (factory.getChildFile ("Sticky.qel").existsAsFile());
}
