/*
 * Turns a flat preset list into sorted menu groups, using splitPresetPath to tell categorised
 * entries from the rest. The groups are filled first and then sorted one by one.
 */
#include "editor/PresetGrouping.h"

#include "editor/PresetPaths.h"
#include "ui/PresetOrdering.h"

#include <algorithm>

PresetGroups groupPresetsByCategory (const std::vector<PresetListEntry>& list)
{
    PresetGroups groups;
    for (const auto& entry : list)
    {
        juce::String category, name;
        if (splitPresetPath (entry.path, category, name))
            groups.categories[category].push_back ({ entry.path, name, entry.isFactory, entry.file });
        else
            groups.uncategorised.push_back (entry);
    }

    for (auto& [category, entries] : groups.categories)
        sortCategoryEntries (category, entries);

    std::sort (groups.uncategorised.begin(), groups.uncategorised.end(), uncategorisedEntryLess);
    // Tests the input list, not the group: a list holding only categorised presets gets no
    // placeholder.
    if (list.empty())
        groups.uncategorised.push_back ({ "Factory/Default", "Default", true, {} });
    return groups;
}
