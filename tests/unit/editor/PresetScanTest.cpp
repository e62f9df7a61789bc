/*
 * Checks which files below a preset root become list entries, and what loading and deleting do
 * with such an entry. The first fixture scans made-up files in a temporary root and covers order,
 * letter case, temporary files, limits and symbolic links. The second runs a real processor,
 * because loading and deleting go through its library as well as through the scanned list. The
 * tests rely on POSIX links and on a disk that tells "Lead" from "lead".
 */
#include "editor/PresetListLookup.h"
#include "editor/PresetScan.h"
#include "processor/PresetFileAccess.h"
#include "processor/TOLVAudioProcessor.h"
#include "rig/TemporaryConfigHome.h"
#include "support/ChildProcessCases.h"

#include <gtest/gtest.h>

#include <set>

#include <unistd.h>

namespace
{
using Paths = std::vector<juce::String>;

Paths pathsOf (const std::vector<PresetListEntry>& list)
{
    Paths paths;
    for (const auto& e : list)
        paths.push_back (e.path);
    return paths;
}

juce::File createFile (const juce::File& root, const juce::String& relativePath, const juce::String& text = "x")
{
    const auto file = root.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

// The target is stored as given, so a relative one such as ".." is resolved from the folder that
// holds the link.
bool makeSymbolicLink (const juce::File& link, const juce::String& target)
{
    return ::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}

/** A preset root in a temporary folder of its own. */
class PresetScan : public testing::Test
{
protected:
    TemporaryConfigHome home;
    juce::File root = home.getFolder().getChildFile ("Presets");

    void SetUp() override { root.createDirectory(); }
};

TEST_F (PresetScan, ListsEveryPresetBelowTheRootSortedByPath)
{
    for (const auto* path : { "Factory/Vocal Push.qel", "Factory/Default.qel", "Factory/808 Texture.qel", "User/my.qel",
                              "User/Sub/deep.qel", "foo.qel", "User/.Secret.qel", "User/notes.txt", "User/Lead.qel.bak",
                              ".Qelvar-shipped-presets-v1.txt" })
        createFile (root, path);

    const auto list = scanPresetList (root);

    // Sorting ignores case: "foo" falls between "Factory" and "User", and "User/my" precedes
    // "User/Sub/deep". A hidden file with the right extension is listed, while "Lead.qel.bak" and
    // the text files are not.
    EXPECT_EQ (pathsOf (list), (Paths { "Factory/808 Texture", "Factory/Default", "Factory/Vocal Push", "foo",
                                        "User/.Secret", "User/my", "User/Sub/deep" }));
    for (const auto& e : list)
    {
        // The scan leaves the full path as the label; shortening it to the last name is left to
        // the grouping.
        EXPECT_EQ (e.label, e.path);
        EXPECT_EQ (e.isFactory, e.path.startsWith ("Factory/")) << e.path;
        EXPECT_EQ (e.file, root.getChildFile (e.path + ".qel")) << e.path;
    }
}

TEST_F (PresetScan, CreatesAMissingRootAndListsNothing)
{
    const auto missing = root.getChildFile ("not/yet");
    // Scanning has a side effect: the missing root is created, parent folders included.
    EXPECT_TRUE (scanPresetList (missing).empty());
    EXPECT_TRUE (missing.isDirectory());
}

TEST_F (PresetScan, LeavesOutTheTemporaryFilesOfAtomicWrites)
{
    createFile (root, "Factory/Default.qel");
    createFile (root, "User/Lead.qel");

    // Written as JUCE writes a file through a temporary sibling (hidden during a
    // factory install), and as this library does; all alive while the scan runs.
    const juce::TemporaryFile hiddenInstall (root.getChildFile ("Factory/Default.qel"), juce::TemporaryFile::useHiddenFile);
    const juce::TemporaryFile plainSave (root.getChildFile ("User/Lead.qel"));
    const juce::TemporaryFile ownSave (root.getChildFile ("User/Lead.qel"), temporarySiblingFor (root.getChildFile ("User/Lead.qel"), false));
    const juce::TemporaryFile ownInstall (root.getChildFile ("Factory/Default.qel"),
                                          temporarySiblingFor (root.getChildFile ("Factory/Default.qel"), true));
    // A TemporaryFile only picks a name, so each file has to be created before the scan can meet
    // it. The objects delete their files at the end of the test.
    for (const auto* temporary : { &hiddenInstall, &plainSave, &ownSave, &ownInstall })
        ASSERT_TRUE (temporary->getFile().create().wasOk());
    // The names JUCE picks when its first choice was taken.
    createFile (root, "User/Lead_temp1a2b3c.qel");
    // A counter can follow the hex digits in several ways. The 2 after "1a2b3c" reads as one more
    // hex digit, but "_2" and "(2)" do not and must be recognised as well.
    createFile (root, "User/Lead_temp1a2b3c2.qel");
    createFile (root, "User/Lead_temp1a2b3_2.qel");
    createFile (root, "User/Lead_temp1a2b3c(2).qel");
    // Names that only look alike are presets.
    createFile (root, "User/Lead_tempo.qel");
    // "_temp" needs hex digits behind it to mark a temporary file: here nothing follows, and the
    // "o" of "_tempo" is no hex digit.
    createFile (root, "User/Lead_temp.qel");

    EXPECT_TRUE (isTemporaryPresetFile (hiddenInstall.getFile())) << hiddenInstall.getFile().getFileName();
    EXPECT_TRUE (isTemporaryPresetFile (plainSave.getFile())) << plainSave.getFile().getFileName();
    EXPECT_EQ (pathsOf (scanPresetList (root)), (Paths { "Factory/Default", "User/Lead", "User/Lead_temp", "User/Lead_tempo" }));
}

TEST_F (PresetScan, CutsTheExtensionInAnyLetterCaseAndKeepsTheRealName)
{
    const auto upper = createFile (root, "User/X.QEL");
    const auto mixed = createFile (root, "User/Mixed.Qel");

    const auto list = scanPresetList (root);

    ASSERT_EQ (pathsOf (list), (Paths { "User/Mixed", "User/X" }));
    // The path loses its extension but the file keeps the spelling on disk. Rebuilding the name as
    // path + ".qel" would miss "X.QEL" on a case-sensitive disk.
    EXPECT_EQ (list[0].file, mixed);
    EXPECT_EQ (list[1].file, upper);
    EXPECT_EQ (list[1].file.getFileName(), "X.QEL");
}

TEST_F (PresetScan, TwoFilesOfOnePathListOnceAsTheExactExtension)
{
    const auto exact = createFile (root, "User/X.qel");
    createFile (root, "User/X.QEL");
    createFile (root, "User/X.Qel");

    const auto list = scanPresetList (root);

    // All three names cut down to "User/X". A path must be unique in the list, because lookup
    // works by path, and the file spelled exactly ".qel" wins.
    ASSERT_EQ (pathsOf (list), (Paths { "User/X" }));
    EXPECT_EQ (list[0].file, exact);
}

TEST_F (PresetScan, NamesDifferingInCaseAreSeparateEntriesInAFixedOrder)
{
    createFile (root, "User/lead.qel");
    createFile (root, "User/Lead.qel");
    createFile (root, "User/LEAD.qel");

    const auto list = scanPresetList (root);

    // Names that are equal without case fall back to an exact comparison, which puts capitals
    // first. Without such a tie-break the order could change from one scan to the next.
    EXPECT_EQ (pathsOf (list), (Paths { "User/LEAD", "User/Lead", "User/lead" }));
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ (findPresetIndex (list, list[i].path), (int) i) << list[i].path;
    // An exact match is preferred, as the loop above shows. Failing that, the first match without
    // regard to case is taken, here "User/LEAD" at index 0.
    EXPECT_EQ (findPresetIndex (list, "user/LeAd"), 0);
    EXPECT_EQ (findPresetIndex (list, "User/Other"), -1);
}

// Steps as a next or previous button would, looking up the current path anew each time. If the
// lookup ignored case, "User/bass" at index 2 would be found as "User/Bass" at index 1, and
// stepping forward would never get past it.
TEST_F (PresetScan, SteppingVisitsEveryEntryOnceOnACaseSensitiveDisk)
{
    for (const auto* path : { "User/Lead.qel", "User/lead.qel", "User/Bass.qel", "User/bass.qel", "Factory/Default.qel" })
        createFile (root, path);
    const auto list = scanPresetList (root);
    const auto n = (int) list.size();

    for (const auto direction : { 1, -1 })
    {
        auto path = list.front().path;
        std::set<juce::String> visited;
        for (int step = 0; step < n; ++step)
        {
            const auto i = juce::jmax (0, findPresetIndex (list, path));
            // Adding n keeps the index from going negative: with 5 entries, going back from 0
            // gives (5 + 0 - 1) % 5 = 4.
            path = list[(size_t) ((n + i + direction) % n)].path;
            visited.insert (path);
        }
        EXPECT_EQ ((int) visited.size(), n) << "direction " << direction;
        // After n steps the walk has wrapped round to where it began.
        EXPECT_EQ (path, list.front().path) << "direction " << direction;
    }
}

TEST_F (PresetScan, WalksNoDeeperThanTheDepthLimit)
{
    auto folder = root;
    // One nested folder per level with one preset in each, reaching four levels past the limit.
    // The number of entries therefore equals the deepest level read.
    for (int depth = 1; depth <= PresetScanLimits::maximumFolderDepth + 4; ++depth)
    {
        folder = folder.getChildFile ("d" + juce::String (depth));
        createFile (folder, "p" + juce::String (depth) + ".qel");
    }

    const auto list = scanPresetList (root);

    ASSERT_EQ ((int) list.size(), PresetScanLimits::maximumFolderDepth);
    // The fixed name also demands that level 16 is still read, so lowering the limit below 16
    // fails here even though the count above would follow it.
    EXPECT_TRUE (std::any_of (list.begin(), list.end(), [] (const auto& e) { return e.path.endsWith ("/p16"); }));
}

TEST_F (PresetScan, StopsAtTheFileLimit)
{
    const auto user = root.getChildFile ("User");
    user.createDirectory();
    // Ten files more than the limit; they stay empty, since the scan does not need their content.
    for (size_t i = 0; i < PresetScanLimits::maximumFiles + 10; ++i)
        ASSERT_TRUE (user.getChildFile ("P" + juce::String ((int) i) + ".qel").create().wasOk());

    EXPECT_EQ (scanPresetList (root).size(), PresetScanLimits::maximumFiles);
}

TEST_F (PresetScan, DoesNotEnterFoldersThatAreSymbolicLinks)
{
    createFile (root, "User/my.qel");
    createFile (home.getFolder(), "Elsewhere/outside.qel");
    // The link leads to a folder beside the root, so following it would list a preset from outside
    // as "User/Linked/outside".
    ASSERT_TRUE (makeSymbolicLink (root.getChildFile ("User/Linked"), home.getFolder().getChildFile ("Elsewhere").getFullPathName()));

    EXPECT_EQ (pathsOf (scanPresetList (root)), (Paths { "User/my" }));
}

// A link back up the tree would make the walk endless; the child process must finish.
const bool loopCase = ChildProcessCases::add ("preset-scan-symlink-loop", [] (const juce::String& rootPath) {
    const auto list = scanPresetList (juce::File (rootPath));
    return pathsOf (list) == Paths { "Factory/Default", "User/my" } ? 0 : 1;
});

TEST_F (PresetScan, ASymbolicLinkLoopEndsTheScanInTime)
{
    createFile (root, "Factory/Default.qel");
    createFile (root, "User/my.qel");
    // Seen from User, ".." is the root, and "." below is Factory itself, so both links lead back
    // to a folder already being walked.
    ASSERT_TRUE (makeSymbolicLink (root.getChildFile ("User/loop"), ".."));
    ASSERT_TRUE (makeSymbolicLink (root.getChildFile ("Factory/self"), "."));

    // The scan runs in a child process so that an endless walk shows up as a failed outcome
    // instead of hanging the whole test program.
    const auto outcome = ChildProcessCases::run ("preset-scan-symlink-loop", root.getFullPathName(), 20000);
    EXPECT_TRUE (outcome.succeeded()) << outcome.describe();
}

//============================================================================== with the library
/** A plug-in instance in a temporary HOME, whose library's root the scan reads. */
class ListedPresetFiles : public testing::Test
{
protected:
    // The order of these members matters: the temporary home must be in place before the processor
    // sets up its library, and it must outlive the processor. The library reference and the root
    // are then read from the finished processor.
    TemporaryConfigHome home;
    TOLVAudioProcessor processor;
    PresetLibrary& library = *processor.presetLibrary;
    juce::File root = library.getRootFolder();

    // Saves the processor's current state as a user preset, which gives the tests a file with real
    // content that can be loaded.
    juce::File savedPreset (const juce::String& name)
    {
        juce::String path;
        EXPECT_EQ (library.saveUserPreset (name, path).code, 0);
        return library.getUserFolder().getChildFile (name + ".qel");
    }
};

TEST_F (ListedPresetFiles, ARootLevelEntryLoadsAndDeletesItsOwnFile)
{
    const auto rootFile = root.getChildFile ("foo.qel");
    // Leaves two files with the same name, User/foo.qel and foo.qel in the root, so that a mix-up
    // between them would show.
    ASSERT_TRUE (savedPreset ("foo").copyFileTo (rootFile));
    const auto userFile = library.getUserFolder().getChildFile ("foo.qel");
    const auto list = scanPresetList (root);
    // Makes sure the scan found "foo". A path missing from the list is handed to the library,
    // which resolves a bare name to the User folder and so to the other file.
    ASSERT_GE (findPresetIndex (list, "foo"), 0);

    EXPECT_EQ (presetFileToLoad (library, list, "foo"), rootFile);
    EXPECT_TRUE (library.loadPresetFile (presetFileToLoad (library, list, "foo")));
    EXPECT_EQ (presetFileToLoad (library, list, "User/foo"), userFile);

    // The root is no user folder: deleting the listed "foo" removes neither file.
    EXPECT_FALSE (deleteListedUserPreset (library, list, "foo"));
    EXPECT_TRUE (rootFile.existsAsFile());
    EXPECT_TRUE (userFile.existsAsFile());
}

TEST_F (ListedPresetFiles, AnUpperCaseExtensionLoadsAndDeletes)
{
    const auto upper = library.getUserFolder().getChildFile ("X.QEL");
    // Moving rather than copying leaves no "X.qel" behind, so success depends on using the file
    // name from the list.
    ASSERT_TRUE (savedPreset ("X").moveFileTo (upper));
    const auto list = scanPresetList (root);

    EXPECT_EQ (presetFileToLoad (library, list, "User/X"), upper);
    EXPECT_TRUE (library.loadPresetFile (presetFileToLoad (library, list, "User/X")));
    EXPECT_TRUE (deleteListedUserPreset (library, list, "User/X"));
    EXPECT_FALSE (upper.exists());
}

TEST_F (ListedPresetFiles, FactoryPresetsAreNeverDeleted)
{
    const auto list = scanPresetList (root);
    // The preset must be listed, or the refusal below could merely mean that nothing was found.
    ASSERT_GE (findPresetIndex (list, "Factory/Default"), 0);

    EXPECT_FALSE (deleteListedUserPreset (library, list, "Factory/Default"));
    EXPECT_TRUE (library.getFactoryFolder().getChildFile ("Default.qel").existsAsFile());
}

TEST_F (ListedPresetFiles, ASubfolderOfUserThatLinksElsewhereDeletesNothingThere)
{
    // User/Linked leads out of the preset folder; User/Real is a folder of its own.
    const auto outside = home.getFolder().getChildFile ("outside");
    ASSERT_TRUE (outside.createDirectory().wasOk());
    const auto victim = outside.getChildFile ("victim.qel");
    ASSERT_TRUE (savedPreset ("victim").copyFileTo (victim));
    const auto user = library.getUserFolder();
    // The folder this is called on is the target, and the argument is where the link is created.
    ASSERT_TRUE (outside.createSymbolicLink (user.getChildFile ("Linked"), false));
    // A link into the factory folder counts as the factory folder.
    ASSERT_TRUE (library.getFactoryFolder().createSymbolicLink (user.getChildFile ("Shipped"), false));
    const auto real = user.getChildFile ("Real/kept.qel");
    ASSERT_TRUE (real.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (savedPreset ("kept").copyFileTo (real));

    const auto list = scanPresetList (root);
    // The scan does not enter linked folders, so neither path is in the list and the first call
    // falls back to the library. The second call asks the library directly, so both routes must
    // refuse.
    for (const char* refused : { "User/Linked/victim", "User/Shipped/Default" })
    {
        EXPECT_FALSE (deleteListedUserPreset (library, list, refused)) << refused;
        EXPECT_FALSE (library.deleteUserPreset (refused)) << refused;
    }
    EXPECT_TRUE (victim.existsAsFile());
    EXPECT_TRUE (library.getFactoryFolder().getChildFile ("Default.qel").existsAsFile());

    // An ordinary subfolder of User is no obstacle; the refusals above come from where a folder
    // really lies, not from its depth.
    EXPECT_TRUE (deleteListedUserPreset (library, list, "User/Real/kept"));
    EXPECT_FALSE (real.exists());

    // A link file itself lies where it is: deleting it removes the link, not its target.
    const auto linkFile = user.getChildFile ("link.qel");
    ASSERT_TRUE (victim.createSymbolicLink (linkFile, false));
    // A new scan is taken because the earlier list was made before the link existed.
    EXPECT_TRUE (deleteListedUserPreset (library, scanPresetList (root), "User/link"));
    EXPECT_FALSE (linkFile.existsAsFile());
    EXPECT_TRUE (victim.existsAsFile());
}

TEST_F (ListedPresetFiles, PathsNotInTheListGoToTheLibrary)
{
    const auto lead = savedPreset ("Lead");
    // An empty list stands for a window that has not scanned yet, so each lookup below ends at the
    // library.
    const std::vector<PresetListEntry> unscanned;

    EXPECT_EQ (presetFileToLoad (library, unscanned, "Factory/Default"), library.resolvePresetFile ("Factory/Default"));
    // The library takes a name without a folder to mean a user preset.
    EXPECT_EQ (presetFileToLoad (library, unscanned, "Lead"), lead);
    EXPECT_TRUE (deleteListedUserPreset (library, unscanned, "User/Lead"));
    EXPECT_FALSE (lead.exists());
}
} // namespace
