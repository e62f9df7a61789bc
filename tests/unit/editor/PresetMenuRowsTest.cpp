/*
 * Checks how preset files become the rows of the preset menu. Path rules come first, as plain
 * tables of cases. The fixture then writes small files into a temporary root and sends them
 * through the real chain: scanPresetList, groupPresetsByCategory, buildPresetMenuRows and finally
 * the row count and height. Several tests hold names that differ only in letter case, so they need
 * a disk that tells such names apart.
 */
#include "editor/PresetGrouping.h"
#include "editor/PresetMenuRows.h"
#include "editor/PresetPaths.h"
#include "editor/PresetScan.h"
#include "rig/TemporaryConfigHome.h"

#include <gtest/gtest.h>

namespace
{
struct FactoryCase
{
    const char* path;
    bool factory;
};

class FactoryPaths : public testing::TestWithParam<FactoryCase> {};

// A path counts as factory when it has a first folder and that folder is not "User" in any letter
// case. The cases also fix that outer spaces are ignored, that a backslash separates like a slash,
// and that the whole folder name is compared: "Users/x" is factory. A bare name such as "foo" has
// no folder and is not.
TEST_P (FactoryPaths, AreEveryCategoryButUser)
{
    EXPECT_EQ (isFactoryPresetPath (juce::String::fromUTF8 (GetParam().path)), GetParam().factory) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P (Paths, FactoryPaths,
                          testing::Values (FactoryCase { "Factory/Default", true }, FactoryCase { "Drums/Kick", true },
                                           FactoryCase { "Factory/Sub/x", true }, FactoryCase { "  Factory\\x ", true },
                                           FactoryCase { "User/x", false }, FactoryCase { "user/x", false },
                                           FactoryCase { "USER/Sub/x", false }, FactoryCase { " User\\x", false },
                                           FactoryCase { "Users/x", true }, FactoryCase { "foo", false },
                                           FactoryCase { "", false }));

struct SplitCase
{
    const char* path;
    bool splits;
    const char* category;
    const char* name;
};

class SplitPaths : public testing::TestWithParam<SplitCase> {};

// Folders between the first and the last part are dropped: "User/Sub/deep" gives "User" and
// "deep". Both parts must be non-empty, so "/foo" and "User/" do not split.
TEST_P (SplitPaths, GiveTheFirstFolderAndTheLastName)
{
    const auto& c = GetParam();
    // The starting text shows whether a failed split leaves both outputs untouched, which callers
    // may then rely on.
    juce::String category = "unchanged", name = "unchanged";
    EXPECT_EQ (splitPresetPath (c.path, category, name), c.splits) << c.path;
    EXPECT_EQ (category, c.category) << c.path;
    EXPECT_EQ (name, c.name) << c.path;
}

INSTANTIATE_TEST_SUITE_P (Paths, SplitPaths,
                          testing::Values (SplitCase { "Factory/Default", true, "Factory", "Default" },
                                           SplitCase { "User/Sub/deep", true, "User", "deep" },
                                           SplitCase { "foo", false, "unchanged", "unchanged" },
                                           SplitCase { "/foo", false, "unchanged", "unchanged" },
                                           SplitCase { "User/", false, "unchanged", "unchanged" },
                                           SplitCase { "User/Sub/", false, "unchanged", "unchanged" }));

//==============================================================================
using Paths = std::vector<juce::String>;

/** Preset files in a temporary root, scanned as the window scans them. */
class PresetMenu : public testing::Test
{
protected:
    TemporaryConfigHome home;
    juce::File root = home.getFolder().getChildFile ("Presets");

    // Adds the files and then scans the whole root, so files a test created earlier are in the
    // result too. The content "x" is no real preset; the scan and the menu work from names alone.
    std::vector<PresetListEntry> scan (std::initializer_list<const char*> relativeFiles)
    {
        for (const auto* path : relativeFiles)
        {
            const auto file = root.getChildFile (path);
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("x");
        }
        return scanPresetList (root);
    }

    static Paths pathsOf (const std::vector<PresetListEntry>& entries)
    {
        Paths paths;
        for (const auto& e : entries)
            paths.push_back (e.path);
        return paths;
    }

    // Writes each row as kind:label, with "*" for the current preset and "f" for a factory one. In
    // the expected texts kind 0 is a section header, 1 a preset, and 2 to 4 are the closing
    // actions.
    static juce::String describe (const std::vector<PresetMenuRow>& rows)
    {
        juce::StringArray parts;
        for (const auto& r : rows)
            parts.add (juce::String (r.kind) + ":" + r.label + (r.isCurrent ? "*" : "") + (r.isFactory ? "f" : ""));
        return parts.joinIntoString (" | ");
    }
};

TEST_F (PresetMenu, GroupsByCategoryWithNamesAsLabels)
{
    const auto list = scan ({ "Factory/Vocal Push.qel", "Factory/808 Texture.qel", "Factory/Default.qel",
                              "User/Preset 10.qel", "User/Preset 2.qel", "User/preset 3.qel", "User/Sub/deep.qel",
                              "drums/Kick.qel", "Drums/Snare.qel", "foo.qel", "Bar.qel" });
    const auto groups = groupPresetsByCategory (list);

    // Folders keep their letter case as keys, so "drums" and "Drums" are two categories beside
    // "Factory" and "User".
    ASSERT_EQ (groups.categories.size(), 4u);
    // "Default" leads its category although "808 Texture" would sort before it.
    EXPECT_EQ (pathsOf (groups.categories.at ("Factory")),
               (Paths { "Factory/Default", "Factory/808 Texture", "Factory/Vocal Push" }));
    // The order follows the label, not the path: "deep" comes before "Preset 2" although
    // "User/Sub" sorts after "User/Preset". Numbers compare by value and case is ignored, hence 2,
    // 3, 10.
    EXPECT_EQ (pathsOf (groups.categories.at ("User")),
               (Paths { "User/Sub/deep", "User/Preset 2", "User/preset 3", "User/Preset 10" }));
    EXPECT_EQ (pathsOf (groups.categories.at ("drums")), (Paths { "drums/Kick" }));
    EXPECT_EQ (pathsOf (groups.categories.at ("Drums")), (Paths { "Drums/Snare" }));
    EXPECT_EQ (pathsOf (groups.uncategorised), (Paths { "Bar", "foo" }));

    const auto& deep = groups.categories.at ("User").front();
    EXPECT_EQ (deep.label, "deep");
    EXPECT_FALSE (deep.isFactory);
    EXPECT_EQ (deep.file, root.getChildFile ("User/Sub/deep.qel"));
    EXPECT_EQ (groups.uncategorised.front().label, "Bar");
}

TEST_F (PresetMenu, AnEmptyFolderGroupsToTheDefaultAlone)
{
    // Even an empty list yields one entry, so the menu still offers the default preset.
    const auto groups = groupPresetsByCategory ({});
    EXPECT_TRUE (groups.categories.empty());
    ASSERT_EQ (groups.uncategorised.size(), 1u);
    EXPECT_EQ (groups.uncategorised[0].path, "Factory/Default");
    EXPECT_EQ (groups.uncategorised[0].label, "Default");
    EXPECT_TRUE (groups.uncategorised[0].isFactory);
}

TEST_F (PresetMenu, RowsLeadWithFactoryAndEndWithTheActions)
{
    const auto groups = groupPresetsByCategory (scan ({ "User/my.qel", "Factory/808 Texture.qel", "Factory/Default.qel",
                                                        "drums/Kick.qel", "Drums/Snare.qel", "foo.qel" }));
    const auto rows = buildPresetMenuRows (groups, "User/my");

    // Two folders that differ in case give two headers with the same upper-case label. The
    // root-level "foo" gets a second USER header of its own, after the real User section.
    EXPECT_EQ (describe (rows), "0:FACTORY | 1:Defaultf | 1:808 Texturef | 0:DRUMS | 1:Snaref | 0:DRUMS | 1:Kickf"
                                " | 0:USER | 1:my* | 0:USER | 1:foo | 2: | 3: | 4:");
    // A header's path keeps the folder's real spelling, which tells the two DRUMS sections apart
    // and serves as the key for folding.
    EXPECT_EQ (rows[0].path, "Factory");
    EXPECT_EQ (rows[3].path, "Drums");
    EXPECT_EQ (rows[5].path, "drums");
    EXPECT_EQ (rows[1].path, "Factory/Default");
    // The last three of the 14 rows, 11 to 13, are the actions; they carry no preset data.
    for (size_t i = rows.size() - 3; i < rows.size(); ++i)
    {
        EXPECT_TRUE (rows[i].path.isEmpty());
        EXPECT_TRUE (rows[i].label.isEmpty());
        EXPECT_FALSE (rows[i].isCurrent);
        EXPECT_FALSE (rows[i].isFactory);
    }
}

TEST_F (PresetMenu, TheCurrentMarkNeedsTheExactPath)
{
    const auto groups = groupPresetsByCategory (scan ({ "User/Lead.qel", "User/lead.qel" }));
    EXPECT_EQ (describe (buildPresetMenuRows (groups, "User/lead")), "0:USER | 1:Lead | 1:lead* | 2: | 3: | 4:");
    // "user/lead" matches neither file exactly, so no row is marked.
    EXPECT_EQ (describe (buildPresetMenuRows (groups, "user/lead")), "0:USER | 1:Lead | 1:lead | 2: | 3: | 4:");
}

struct DeleteCase
{
    const char* activePath;
    bool enabled;
};

class MenuDeleteRow : public testing::TestWithParam<DeleteCase> {};

// Delete is refused just for factory paths. A bare name and an empty path are not factory, so the
// row stays active for them.
TEST_P (MenuDeleteRow, IsInactiveForFactoryPresets)
{
    EXPECT_EQ (presetMenuDeleteEnabled (GetParam().activePath), GetParam().enabled) << GetParam().activePath;
}

INSTANTIATE_TEST_SUITE_P (Paths, MenuDeleteRow,
                          testing::Values (DeleteCase { "Factory/Default", false }, DeleteCase { "Drums/Kick", false },
                                           DeleteCase { "User/my", true }, DeleteCase { "foo", true },
                                           DeleteCase { "", true }));

TEST_F (PresetMenu, HeightFollowsTheUnfoldedRows)
{
    for (int i = 1; i <= 20; ++i)
        ASSERT_TRUE (root.getChildFile ("Factory/Preset " + juce::String (i) + ".qel").create().wasOk());
    const auto rows = buildPresetMenuRows (groupPresetsByCategory (scan ({ "User/a.qel", "User/b.qel", "User/c.qel" })),
                                           "User/a");
    // 2 headers, 20 factory presets, 3 user presets and 3 actions make 28.
    ASSERT_EQ (rows.size(), 28u);

    PresetSectionFolds folds;
    // A section missing from the map counts as unfolded.
    EXPECT_EQ (countVisibleMenuRows (rows, folds), 28);
    // The heights below fit 28 per row plus 8: 3 rows give 92 and 8 rows give 232. By that sum 28
    // rows would need 792, so 400 is the upper limit.
    EXPECT_EQ (presetMenuHeight (countVisibleMenuRows (rows, folds)), 400);

    folds["Factory"] = false;
    // Folding hides the 20 presets but keeps their header: 28 - 20 = 8.
    EXPECT_EQ (countVisibleMenuRows (rows, folds), 8);
    EXPECT_EQ (presetMenuHeight (countVisibleMenuRows (rows, folds)), 232);

    folds["Factory"] = true;
    folds["User"] = false;
    EXPECT_EQ (countVisibleMenuRows (rows, folds), 25);

    // Groups built by hand stay empty, as the default entry is added by groupPresetsByCategory and
    // not here.
    const auto actionsOnly = buildPresetMenuRows (PresetGroups {}, {});
    EXPECT_EQ (countVisibleMenuRows (actionsOnly, folds), 3);
    EXPECT_EQ (presetMenuHeight (3), 92);
}
} // namespace
