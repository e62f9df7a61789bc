#pragma once

#include "ui/PresetRecords.h"

#include <map>
#include <vector>

/** The preset list grouped for the menu: each category's entries labelled with their
    names, and the entries without a category (files lying directly in the root). */
struct PresetGroups
{
    /** Keyed by the category name exactly as on disk ("drums" and "Drums" apart); each
        sorted by `presetEntryLess`, never empty. */
    std::map<juce::String, std::vector<PresetListEntry>> categories;
    /** Sorted by `uncategorisedEntryLess`; {"Factory/Default", "Default", factory} alone
        when the list is empty. */
    std::vector<PresetListEntry> uncategorised;
};

PresetGroups groupPresetsByCategory (const std::vector<PresetListEntry>& list);
