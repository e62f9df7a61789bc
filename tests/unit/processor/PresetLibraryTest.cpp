/*
 * Exercises the preset folders on a real file system, inside a temporary home so that the user's
 * own presets stay out of reach. Constructing a processor is what triggers the work: it finds the
 * root folder from the environment, brings the Factory folder in line with the embedded presets
 * and rewrites the manifest. The tests therefore prepare or damage files first, open an instance,
 * and then compare bytes and folder contents. The process-wide flag shippedPresetSyncFailed
 * carries the outcome of the latest sync, so it is checked beside the files. The last tests call
 * the sync and its file helpers directly, without a processor.
 */
#include "processor/EmbeddedResourceTable.h"
#include "processor/TOLVAudioProcessor.h"
#include "rig/TemporaryConfigHome.h"

#include <gtest/gtest.h>

namespace
{
// Looks the file up among the embedded resources and copies its bytes into a block of its own. An
// unknown name gives an empty block.
juce::MemoryBlock shippedBytes (const juce::String& fileName)
{
    int size = 0;
    const auto* data = EmbeddedResources::getNamedResourceChecked (resourceNameForFile (fileName).toRawUTF8(), size);
    return data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock (data, (size_t) size);
}

// A file that cannot be read gives an empty block, which then differs from any shipped preset with
// content.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

// Walks the whole tree and lists folders as well as files. The case-sensitive sort removes the
// dependence on the order in which the file system returns entries.
juce::StringArray relativeNamesBelow (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getRelativePathFrom (folder));
    names.sort (false);
    return names;
}

// The manifest has to list the presets in the same order as listShippedPresets, so nothing is
// sorted here.
juce::StringArray expectedManifestLines()
{
    juce::StringArray lines;
    for (const auto& entry : PresetLibrary::listShippedPresets())
        lines.add (entry.relativePath);
    return lines;
}

/** A temporary HOME; each `openInstance` is a new plug-in instance in it. */
class PresetLibraryInHome : public testing::Test
{
protected:
    // Has to stay the first member: root is computed from it and the other paths from root, in
    // order of declaration.
    TemporaryConfigHome home;
    juce::File root = home.presetRoot();
    juce::File factory = root.getChildFile ("Factory");
    juce::File user = root.getChildFile ("User");
    juce::File manifest = root.getChildFile (".Qelvar-shipped-presets-v1.txt");

    // Construction alone runs the install and the sync; no further call is needed.
    static std::unique_ptr<TOLVAudioProcessor> openInstance() { return std::make_unique<TOLVAudioProcessor>(); }

    // Compares content, not mere presence: relativePath locates the file on disk and fileName
    // locates the embedded original.
    void expectFactoryFilesIntact()
    {
        for (const auto& entry : PresetLibrary::listShippedPresets())
            EXPECT_EQ (bytesOf (root.getChildFile (entry.relativePath)), shippedBytes (entry.fileName))
                << entry.relativePath;
    }

    juce::String manifestText() { return manifest.loadFileAsString(); }
};
} // namespace

TEST_F (PresetLibraryInHome, FirstRunWritesTheFoldersTwentyFactoryFilesAndTheManifest)
{
    auto instance = openInstance();

    EXPECT_EQ (instance->presetLibrary->getRootFolder(), root);
    EXPECT_EQ (instance->presetLibrary->getFactoryFolder(), factory);
    EXPECT_EQ (instance->presetLibrary->getUserFolder(), user);
    EXPECT_TRUE (user.isDirectory());
    // The User folder is created but stays empty; hidden entries would be counted here too.
    EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    EXPECT_EQ (factory.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 20);
    expectFactoryFilesIntact();
    EXPECT_EQ (bytesOf (factory.getChildFile ("Default.qel")).getSize(), 930u);

    // One path per line, each ended by a single line feed, including the last.
    EXPECT_EQ (manifestText(), expectedManifestLines().joinIntoString ("\n") + "\n");
    EXPECT_TRUE (manifestText().startsWith ("Factory/808 Texture.qel\n"));
    EXPECT_TRUE (manifestText().endsWith ("Factory/Vocal Push.qel\n"));
    EXPECT_FALSE (shippedPresetSyncFailed.load());

    // Only the three folders' files and the manifest: no temporary file anywhere.
    auto expected = juce::StringArray { ".Qelvar-shipped-presets-v1.txt", "Factory", "User" };
    for (const auto& entry : PresetLibrary::listShippedPresets())
        expected.add (entry.relativePath);
    // Needs the same case-sensitive sort as relativeNamesBelow, since the arrays are compared
    // position by position.
    expected.sort (false);
    EXPECT_EQ (relativeNamesBelow (root), expected);
}

TEST_F (PresetLibraryInHome, TheNextInstanceRestoresChangedAndDeletedFactoryFiles)
{
    auto first = openInstance();

    // Three kinds of damage: replaced content, one extra byte at the end, and a missing file. The
    // added space shows that even a preset that still begins with the right bytes is restored.
    factory.getChildFile ("Smooth.qel").replaceWithText ("edited by the user");
    factory.getChildFile ("Default.qel").appendText (" ");
    ASSERT_TRUE (factory.getChildFile ("Sticky.qel").deleteFile());

    // The first instance is still alive, so the repair has to come from constructing another one
    // in the same process.
    auto second = openInstance();
    expectFactoryFilesIntact();
    EXPECT_FALSE (shippedPresetSyncFailed.load());
}

TEST_F (PresetLibraryInHome, TheInstallRunsOncePerProcessAndTheSyncEveryTime)
{
    auto first = openInstance();
    ASSERT_TRUE (factory.getChildFile ("Sticky.qel").deleteFile());

    // The constructor has already used up the one install of this process, so this call leaves the
    // deleted file missing. The sync of the next instance brings it back.
    first->presetLibrary->installFactoryPresetsOnce();
    EXPECT_FALSE (factory.getChildFile ("Sticky.qel").exists());

    auto second = openInstance();
    EXPECT_TRUE (factory.getChildFile ("Sticky.qel").existsAsFile());
}

TEST_F (PresetLibraryInHome, InstallingLeavesAPresentPresetAloneUnlessItIsTheDefault)
{
    auto instance = openInstance();
    auto& library = *instance->presetLibrary;
    const auto smooth = factory.getChildFile ("Smooth.qel");
    smooth.replaceWithText ("mine");

    // With false as the last argument an existing file counts as success and keeps its content.
    // With true it is overwritten.
    EXPECT_TRUE (library.installFactoryPreset ("Smooth.qel", smooth, false));
    EXPECT_EQ (smooth.loadFileAsString(), "mine");

    EXPECT_TRUE (library.installFactoryPreset ("Smooth.qel", smooth, true));
    EXPECT_EQ (bytesOf (smooth), shippedBytes ("Smooth.qel"));

    // Without an embedded resource the call fails even when overwriting is allowed, and it leaves
    // no empty file behind.
    EXPECT_FALSE (library.installFactoryPreset ("Not Shipped.qel", factory.getChildFile ("Not Shipped.qel"), true));
    EXPECT_FALSE (factory.getChildFile ("Not Shipped.qel").exists());

    // The folder Deeper does not exist yet, so the install has to create it. The count of one file
    // afterwards shows that no temporary file stays beside the preset.
    const auto nested = factory.getChildFile ("Deeper/Default.qel");
    EXPECT_TRUE (library.installFactoryPreset ("Default.qel", nested, true));
    EXPECT_EQ (bytesOf (nested), shippedBytes ("Default.qel"));
    EXPECT_EQ (nested.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (PresetLibraryInHome, AStaleManifestLineDeletesItsFileButUserDotDotAndHomeLinesAreIgnored)
{
    const auto outside = home.getFolder().getChildFile ("outside.qel");
    const auto tildeTarget = home.getFolder().getChildFile ("Factory/Tilde.qel");
    // These files must survive the sync with their text unchanged, whatever the manifest lines
    // below say.
    const juce::File kept[] = { user.getChildFile ("Mine.qel"), user.getChildFile ("Old.qel"), outside, tildeTarget,
                                root.getChildFile ("Other/Mine.qel") };
    for (const auto& f : kept)
        ASSERT_TRUE (f.create().wasOk() && f.replaceWithText ("keep"));

    // No instance has run yet, so Factory has to be made by hand before replaceWithText can write
    // into it. For the nested file create() makes the parent folders itself.
    factory.createDirectory();
    const auto stale = factory.getChildFile ("Retired.qel");
    const auto staleNested = factory.getChildFile ("Old Pack/Gone.qel");
    ASSERT_TRUE (stale.replaceWithText ("old factory preset"));
    ASSERT_TRUE (staleNested.create().wasOk());

    // The second line is deliberately untidy: trimmed, with backslashes turned into slashes and
    // repeated or leading slashes dropped, it reads Factory/Old Pack/Gone.qel and its file is
    // deleted. Smooth.qel is still shipped, so its line is not stale. The explicit line feed
    // argument keeps replaceWithText from writing its default line endings.
    manifest.replaceWithText ("Factory/Retired.qel\n"
                              "  \\Factory\\\\Old Pack//Gone.qel  \n"
                              "User/Old.qel\n"
                              "user/Mine.qel\n"
                              "Factory/../../outside.qel\n"
                              "~/Factory/Tilde.qel\n"
                              "Factory/Smooth.qel\n"
                              "Other:/Mine.qel\n"
                              "\n", false, false, "\n");

    auto instance = openInstance();

    EXPECT_FALSE (stale.exists());
    EXPECT_FALSE (staleNested.exists());
    for (const auto& f : kept)
        EXPECT_EQ (f.loadFileAsString(), "keep") << f.getFullPathName();
    // The odd lines are not carried over: the manifest is rewritten from the current list alone.
    EXPECT_EQ (manifestText(), expectedManifestLines().joinIntoString ("\n") + "\n");
    EXPECT_FALSE (shippedPresetSyncFailed.load());
}

TEST_F (PresetLibraryInHome, UserPresetsAreNeverTouched)
{
    // The hardest case for a user file: it has the name of a shipped preset and the manifest
    // claims it as well.
    const auto mine = user.getChildFile ("Default.qel");
    ASSERT_TRUE (mine.create().wasOk() && mine.replaceWithText ("my own default"));
    manifest.create();
    manifest.replaceWithText ("User/Default.qel\n", false, false, "\n");

    // The first instance meets the prepared manifest, the second the one written by the first.
    auto first = openInstance();
    auto second = openInstance();

    EXPECT_EQ (mine.loadFileAsString(), "my own default");
    EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (PresetFolderBase, FollowsXdgConfigHomeThenHome)
{
    // With XDG_CONFIG_HOME the product folders sit directly in the given folder; with HOME there
    // is a .config level in between. The inner scope destroys its processor before the environment
    // changes again.
    const TemporaryConfigHome xdg { TemporaryConfigHome::Variable::xdgConfigHome };
    {
        auto instance = std::make_unique<TOLVAudioProcessor>();
        EXPECT_EQ (instance->presetLibrary->getRootFolder(), xdg.getFolder().getChildFile ("Qelvar/TOLV/Presets"));
        EXPECT_TRUE (instance->presetLibrary->getFactoryFolder().getChildFile ("Default.qel").existsAsFile());
    }

    // A relative XDG_CONFIG_HOME does not count: HOME/.config is used.
    const TemporaryConfigHome home;
    ::setenv ("XDG_CONFIG_HOME", "relative/config", 1);
    auto instance = std::make_unique<TOLVAudioProcessor>();
    EXPECT_EQ (instance->presetLibrary->getRootFolder(), home.getFolder().getChildFile (".config/Qelvar/TOLV/Presets"));
    // Shows that the relative value was not resolved against the working directory either.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("relative").exists());
}

TEST (PresetFolderBase, WithoutAnyBaseNothingIsWrittenAnywhere)
{
    const TemporaryConfigHome home;  // restores HOME afterwards
    // An empty, a tilde and a relative HOME are all refused as a base, and with XDG_CONFIG_HOME
    // unset there is nothing to fall back on.
    for (const char* homeValue : { "", "~", "relative/home" })
    {
        ::setenv ("HOME", homeValue, 1);
        ::unsetenv ("XDG_CONFIG_HOME");

        // Cleared in each round, so that the flag seen below was set by this instance and not left
        // over from the previous one.
        shippedPresetSyncFailed.store (false);
        auto instance = std::make_unique<TOLVAudioProcessor>();
        auto& library = *instance->presetLibrary;

        EXPECT_EQ (library.getRootFolder(), juce::File()) << homeValue;
        EXPECT_EQ (library.getUserFolder(), juce::File()) << homeValue;
        EXPECT_TRUE (shippedPresetSyncFailed.load()) << homeValue;
        // Appending a child name to an empty juce::File would give a path at the root of the file
        // system, so these are the places where stray files would turn up.
        EXPECT_FALSE (juce::File ("/Qelvar").exists());
        EXPECT_FALSE (juce::File ("/Factory").exists());

        // Starts with text in it to prove that a failed save empties the output path.
        juce::String savedPath = "unchanged";
        const auto result = library.saveUserPreset ("Lead", savedPath);
        EXPECT_EQ (result.code, 3) << homeValue;
        EXPECT_EQ (savedPath, "");
        EXPECT_FALSE (juce::File ("/User").exists());
        EXPECT_FALSE (juce::File ("/Lead.qel").exists());
        EXPECT_EQ (library.resolvePresetFile ("Factory/Default"), juce::File());
        EXPECT_EQ (library.userPresetFile ("Lead"), juce::File());
    }
}

TEST (ShippedPresetSync, CountsWhatItCannotDoAndKeepsTheManifest)
{
    const TemporaryConfigHome home;
    const auto root = home.getFolder().getChildFile ("Presets");
    ASSERT_TRUE (root.getChildFile ("Factory/Retired.qel").create().wasOk());
    const auto manifest = root.getChildFile (PresetLibrary::manifestFileName);
    manifest.replaceWithText ("Factory/Retired.qel\n", false, false, "\n");

    // Default.qel can be installed. Missing.qel has no embedded data and makes missingDataCount 1.
    // The last two have data but leave the Factory folder, one through User and one through "..",
    // so failedInstallCount is 2.
    juce::Array<ShippedPresetEntry> entries;
    entries.add ({ "Default.qel", "Factory/Default.qel" });
    entries.add ({ "Missing.qel", "Factory/Missing.qel" });
    entries.add ({ "Smooth.qel", "User/Smooth.qel" });
    entries.add ({ "Sticky.qel", "Factory/../Sticky.qel" });
    const auto summary = PresetLibrary::syncShippedPresets (root, entries);

    EXPECT_EQ (summary.missingDataCount, 1);
    EXPECT_EQ (summary.failedInstallCount, 2);
    EXPECT_EQ (summary.failedDeleteCount, 0);
    EXPECT_FALSE (summary.manifestWritten);
    EXPECT_TRUE (shippedPresetSyncFailed.load());

    // Nothing is deleted and the manifest stays while anything failed.
    EXPECT_TRUE (root.getChildFile ("Factory/Retired.qel").existsAsFile());
    // The kept manifest still remembers Retired.qel, which is what lets the complete sync further
    // down delete it. Had the list been rewritten now, that file would no longer be known as
    // stale.
    EXPECT_EQ (manifest.loadFileAsString(), "Factory/Retired.qel\n");
    EXPECT_TRUE (root.getChildFile ("Factory/Default.qel").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("User/Smooth.qel").exists());

    // A later complete sync clears the warning.
    const auto good = PresetLibrary::syncShippedPresets (root, PresetLibrary::listShippedPresets());
    EXPECT_TRUE (good.succeeded());
    EXPECT_FALSE (shippedPresetSyncFailed.load());
    EXPECT_FALSE (root.getChildFile ("Factory/Retired.qel").exists());
}

TEST (ShippedPresetSync, NormalisesRelativePaths)
{
    // Surrounding spaces go, backslashes become slashes, leading slashes vanish and runs of
    // slashes shrink to one. An empty path stays empty.
    const struct
    {
        const char* given;
        const char* normalised;
    } cases[] = { { "Factory/Default.qel", "Factory/Default.qel" }, { " \\Factory\\Default.qel ", "Factory/Default.qel" },
                  { "///Factory////Default.qel", "Factory/Default.qel" }, { "", "" }, { "a//b///c", "a/b/c" } };
    for (const auto& c : cases)
        EXPECT_EQ (normaliseRelativePresetPath (c.given), c.normalised) << c.given;
}

TEST (ShippedPresetSync, ComparesAndWritesWholeFiles)
{
    const TemporaryConfigHome home;
    const auto file = home.getFolder().getChildFile ("a/b/data.bin");
    // The array holds eleven bytes with its terminator; the size of 10 passed below leaves the
    // terminator out.
    const char bytes[] = "0123456789";

    EXPECT_FALSE (fileMatchesData (file, bytes, 10));
    // Null data, a size of zero and an empty target are refused before anything is created on
    // disk.
    EXPECT_FALSE (writeDataToFile (file, nullptr, 10));
    EXPECT_FALSE (writeDataToFile (file, bytes, 0));
    EXPECT_FALSE (writeDataToFile (juce::File(), bytes, 10));
    EXPECT_FALSE (file.exists());

    // The folders a and b do not exist yet, so the write has to create them.
    EXPECT_TRUE (writeDataToFile (file, bytes, 10));
    EXPECT_TRUE (fileMatchesData (file, bytes, 10));
    // A shorter size is a mismatch although all nine bytes agree, and a difference in the last
    // byte alone is found too.
    EXPECT_FALSE (fileMatchesData (file, bytes, 9));
    EXPECT_FALSE (fileMatchesData (file, "0123456780", 10));
    EXPECT_FALSE (fileMatchesData (juce::File(), bytes, 10));
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
