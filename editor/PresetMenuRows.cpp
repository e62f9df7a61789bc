/*
 * Flattens the grouped presets into the ordered rows of a menu and works out how many are visible
 * and how tall the menu is. A header row starts a section, and the preset rows after it belong to
 * it until the next header. Counting therefore depends on the order in which the rows were built.
 */
#include "editor/PresetMenuRows.h"

#include "editor/PresetPaths.h"
#include "ui/PresetOrdering.h"

namespace
{
constexpr size_t reservedRows = 256;
constexpr int tallestListHeight = 392;
constexpr int panelMargin = 8;

void appendSection (std::vector<PresetMenuRow>& rows, const juce::String& category,
                    const std::vector<PresetListEntry>& entries, const juce::String& activePath)
{
    // The path field of a header holds the category in its original letter case, because
    // countVisibleMenuRows looks up the fold state by it; the upper-case form is only the label.
    rows.push_back ({ PresetMenuRow::header, category, category.toUpperCase(), false, false });
    for (const auto& entry : entries)
        rows.push_back ({ PresetMenuRow::preset, entry.path, entry.label, entry.path == activePath,
                          isFactoryPresetPath (entry.path) });
}
} // namespace

std::vector<PresetMenuRow> buildPresetMenuRows (const PresetGroups& groups, const juce::String& activePath)
{
    std::vector<juce::String> names;
    for (const auto& category : groups.categories)
        names.push_back (category.first);
    orderMenuCategories (names);

    std::vector<PresetMenuRow> rows;
    rows.reserve (reservedRows);
    for (const auto& name : names)
    {
        // Sorts a copy, since the groups are passed as const and stay as the caller built them.
        auto entries = groups.categories.at (name);
        sortCategoryEntries (name, entries);
        appendSection (rows, name, entries, activePath);
    }

    // Presets lying directly in the root are listed and stepped through, so the menu
    // offers them too, in a section of their own after the categories.
    if (! groups.uncategorised.empty())
    {
        auto entries = groups.uncategorised;
        std::sort (entries.begin(), entries.end(), menuEntryPathLess);
        appendSection (rows, "User", entries, activePath);
    }

    rows.push_back ({ PresetMenuRow::separator, {}, {}, false, false });
    rows.push_back ({ PresetMenuRow::saveRow, {}, {}, false, false });
    rows.push_back ({ PresetMenuRow::deleteRow, {}, {}, false, false });
    return rows;
}

bool presetMenuDeleteEnabled (const juce::String& activePath) { return ! isFactoryPresetPath (activePath); }

int countVisibleMenuRows (const std::vector<PresetMenuRow>& rows, const PresetSectionFolds& folds)
{
    auto count = 0;
    auto sectionUnfolded = true;
    for (const auto& row : rows)
    {
        if (row.kind == PresetMenuRow::header)
        {
            const auto found = folds.find (row.path);
            // This state carries over to the following preset rows until another header replaces
            // it.
            sectionUnfolded = found == folds.end() || found->second;
            ++count;
        }
        else if (row.kind == PresetMenuRow::preset)
        {
            count += sectionUnfolded ? 1 : 0;
        }
        else if (row.kind >= PresetMenuRow::separator && row.kind <= PresetMenuRow::deleteRow)
        {
            ++count;
        }
    }
    return count;
}

int presetMenuHeight (int visibleRows)
{
    // The cap applies before the margin is added: 10 rows give 280 + 8 = 288, while 20 rows give
    // 560, cut to 392, + 8 = 400.
    return juce::jmin (visibleRows * presetMenuRowHeight, tallestListHeight) + panelMargin;
}
