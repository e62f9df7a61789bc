/*
 * Takes write permission away from parts of a real preset tree and checks that the sync and the
 * saving of user presets report the refusal and leave existing files as they were. Each test
 * starts from a tree that a processor has just filled completely, then locks one folder or file.
 * The sync reports through its summary and shippedPresetSyncFailed, a save through its result
 * code, its text and an emptied path.
 */
#include "processor/TOLVAudioProcessor.h"
#include "rig/TemporaryConfigHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
/** Cases where the system refuses a write. Root may write anywhere, so these run
    as an unprivileged user (ctest starts them through setpriv when it runs as
    root) and are skipped when run as root directly. */
class ReadOnlyPresetFolders : public testing::Test
{
protected:
    // The skip returns from here at once, leaving home and instance null; GoogleTest then does not
    // run the test body.
    void SetUp() override
    {
        if (::geteuid() == 0)
            GTEST_SKIP() << "needs an unprivileged user: root may write to read-only folders";

        // The temporary home has to exist before the processor, whose constructor already writes
        // presets below it.
        home = std::make_unique<TemporaryConfigHome>();
        instance = std::make_unique<TOLVAudioProcessor>();
        root = instance->presetLibrary->getRootFolder();
        factory = instance->presetLibrary->getFactoryFolder();
        user = instance->presetLibrary->getUserFolder();
        manifest = root.getChildFile (PresetLibrary::manifestFileName);
        ASSERT_FALSE (shippedPresetSyncFailed.load());
    }

    void setThreshold (float plain)
    {
        auto* p = instance->parameterState.getParameter ("threshold");
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // Declared before instance, so it is destroyed after it and outlives the processor that uses
    // its folders.
    std::unique_ptr<TemporaryConfigHome> home;
    std::unique_ptr<TOLVAudioProcessor> instance;
    juce::File root, factory, user, manifest;
};

// Counts direct children only, hidden files and folders included, so a leftover temporary file
// would raise the number.
int filesIn (const juce::File& folder)
{
    return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories);
}
} // namespace

TEST_F (ReadOnlyPresetFolders, AReadOnlyFactoryFolderFailsTheSyncAndChangesNothing)
{
    const auto smooth = factory.getChildFile ("Smooth.qel");
    const auto retired = factory.getChildFile ("Retired.qel");
    // The edits have to come before the lock, as they need to write into the folder themselves.
    ASSERT_TRUE (smooth.replaceWithText ("edited"));
    ASSERT_TRUE (retired.replaceWithText ("no longer shipped"));
    const auto manifestBefore = manifest.loadFileAsString() + "Factory/Retired.qel\n";
    ASSERT_TRUE (manifest.replaceWithText (manifestBefore, false, false, "\n"));
    // Applies to the folder and not to the files in it: entries can no longer be added, renamed or
    // deleted there.
    ASSERT_TRUE (factory.setReadOnly (true));

    const auto summary = PresetLibrary::syncShippedPresets (root, PresetLibrary::listShippedPresets());
    EXPECT_GT (summary.failedInstallCount, 0);
    EXPECT_FALSE (summary.manifestWritten);
    EXPECT_TRUE (shippedPresetSyncFailed.load());

    EXPECT_EQ (smooth.loadFileAsString(), "edited");
    EXPECT_TRUE (retired.existsAsFile());
    EXPECT_EQ (manifest.loadFileAsString(), manifestBefore);
    // Twenty shipped presets and Retired.qel; a temporary file left by a failed write would make
    // it 22.
    EXPECT_EQ (filesIn (factory), 21);

    // A new instance fails the same way; once the folder is writable again the
    // next one repairs everything and clears the warning.
    auto blocked = std::make_unique<TOLVAudioProcessor>();
    EXPECT_TRUE (shippedPresetSyncFailed.load());
    ASSERT_TRUE (factory.setReadOnly (false));
    auto repaired = std::make_unique<TOLVAudioProcessor>();
    EXPECT_FALSE (shippedPresetSyncFailed.load());
    EXPECT_NE (smooth.loadFileAsString(), "edited");
    EXPECT_FALSE (retired.exists());
}

TEST_F (ReadOnlyPresetFolders, AReadOnlyRootFailsTheSync)
{
    // The lock is not recursive, so Factory stays writable and its presets are still intact; a
    // single failure is counted, not one for each preset.
    ASSERT_TRUE (root.setReadOnly (true));
    const auto summary = PresetLibrary::syncShippedPresets (root, PresetLibrary::listShippedPresets());
    EXPECT_EQ (summary.failedInstallCount, 1);
    EXPECT_TRUE (shippedPresetSyncFailed.load());
}

TEST_F (ReadOnlyPresetFolders, AReadOnlyPresetOfTheSameNameIsNotReplaced)
{
    juce::String path;
    setThreshold (-30.0f);
    ASSERT_EQ (instance->presetLibrary->saveUserPreset ("Lead", path).code, 0);
    const auto lead = user.getChildFile ("Lead.qel");
    const auto before = lead.loadFileAsString();
    // Only the file is locked. Its folder stays writable, and there the system would allow another
    // file to be renamed over it, so the refusal has to come from looking at the target itself.
    ASSERT_TRUE (lead.setReadOnly (true));

    // A different threshold would give the preset different content, so an overwrite would show in
    // the comparison with the earlier text.
    setThreshold (-10.0f);
    const auto result = instance->presetLibrary->saveUserPreset ("Lead", path);
    EXPECT_EQ (result.code, 3);
    EXPECT_EQ (result.text, "Write access denied for preset target.");
    EXPECT_EQ (path, "");
    EXPECT_EQ (lead.loadFileAsString(), before);
    EXPECT_EQ (filesIn (user), 1);
}

TEST_F (ReadOnlyPresetFolders, AReadOnlyUserFolderRefusesNewPresets)
{
    ASSERT_TRUE (user.setReadOnly (true));
    juce::String path;
    const auto result = instance->presetLibrary->saveUserPreset ("New", path);
    EXPECT_EQ (result.code, 3);
    EXPECT_EQ (filesIn (user), 0);
}

TEST_F (ReadOnlyPresetFolders, AFolderThatCannotBeCreatedRefusesTheSave)
{
    // The order matters: the folder is deleted while root is still writable, and the lock then
    // stops the save from making it again. Code 2 separates this from code 3, where the folder
    // exists but refuses the write.
    ASSERT_TRUE (user.deleteRecursively());
    ASSERT_TRUE (root.setReadOnly (true));
    juce::String path;
    const auto result = instance->presetLibrary->saveUserPreset ("New", path);
    EXPECT_EQ (result.code, 2);
    EXPECT_EQ (result.text, "Failed to create preset parent directory.");
    EXPECT_FALSE (user.exists());
}
