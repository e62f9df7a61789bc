#pragma once

#include "ui/PresetRecords.h"

#include <vector>

// The orders of the preset browser. Every rule is a strict, total less-than: where
// the rule itself sees two different entries as equal (names differing only in
// letter case, "User/Lead" and "User/lead" on a case-sensitive disk), the exact
// path decides, so that a sort always gives the same list and stepping through it
// never comes back to the same entry.

/** Natural order with letter case ignored (digit runs by value, whitespace runs alike);
    texts that it sees as equal are ordered by their exact code points. */
bool naturalLessIgnoringCase (const juce::String& a, const juce::String& b);

/** The flat preset list: by path. */
bool presetPathLess (const PresetListEntry& a, const PresetListEntry& b);

/** The entries of one category: in the "Factory" category (any letter case)
    "Factory/Default" comes first; then by lower-cased label. */
bool presetEntryLess (const PresetListEntry& a, const PresetListEntry& b, bool inFactory);

/** The preset menu sorts its categories' entries with the same rule. */
inline constexpr auto menuPresetEntryLess = presetEntryLess;

/** Category names of the menu: by lower-cased name. */
bool menuCategoryLess (const juce::String& a, const juce::String& b);

/** Entries without a category: by lower-cased path. */
bool uncategorisedEntryLess (const PresetListEntry& a, const PresetListEntry& b);

/** The preset menu orders entries without a category with the same rule. */
inline constexpr auto menuEntryPathLess = uncategorisedEntryLess;

/** True for the category name "Factory" in any letter case. */
bool isFactoryCategory (const juce::String& categoryName);

/** Sorts one category's entries with `presetEntryLess`. */
void sortCategoryEntries (const juce::String& categoryName, std::vector<PresetListEntry>& entries);

/** The menu's category order: by `menuCategoryLess`, then the first "Factory" (any
    letter case) moved to the front. */
void orderMenuCategories (std::vector<juce::String>& names);
