/*
 * Supplies the comparisons and sorts that put presets and categories in order. Each comparison
 * takes a natural order of paths, labels or names and passes it through lessOrExactly(), which
 * settles ties. The two sorting functions work in place on the caller's vector and add the special
 * position of the factory items.
 */
#include "ui/PresetOrdering.h"

#include <algorithm>

namespace
{
const juce::String defaultFactoryPath { "Factory/Default" };

/** A natural comparison's answer, with its ties decided by the exact texts `a` and `b`. */
bool lessOrExactly (int naturalOrder, const juce::String& a, const juce::String& b)
{
    // "Lead" and "lead" tie in natural order, so compare() decides and the capital comes first.
    // Two identical texts give false both ways, as std::sort requires.
    return naturalOrder != 0 ? naturalOrder < 0 : a.compare (b) < 0;
}

int naturalOrderOfLowerCased (const juce::String& a, const juce::String& b)
{
    return a.toLowerCase().compareNatural (b.toLowerCase(), false);
}
} // namespace

bool naturalLessIgnoringCase (const juce::String& a, const juce::String& b)
{
    return lessOrExactly (a.compareNatural (b, false), a, b);
}

bool presetPathLess (const PresetListEntry& a, const PresetListEntry& b)
{
    return naturalLessIgnoringCase (a.path, b.path);
}

bool presetEntryLess (const PresetListEntry& a, const PresetListEntry& b, bool inFactory)
{
    if (inFactory)
    {
        const auto aIsDefault = a.path.equalsIgnoreCase (defaultFactoryPath);
        const auto bIsDefault = b.path.equalsIgnoreCase (defaultFactoryPath);
        // When both or neither are the default, this rule can't separate them and the labels
        // decide.
        if (aIsDefault != bIsDefault)
            return aIsDefault;
    }

    // Entries in different subfolders can share a label, so the tie goes to the path and not to
    // the label.
    return lessOrExactly (naturalOrderOfLowerCased (a.label, b.label), a.path, b.path);
}

bool menuCategoryLess (const juce::String& a, const juce::String& b)
{
    return lessOrExactly (naturalOrderOfLowerCased (a, b), a, b);
}

bool uncategorisedEntryLess (const PresetListEntry& a, const PresetListEntry& b)
{
    return lessOrExactly (naturalOrderOfLowerCased (a.path, b.path), a.path, b.path);
}

bool isFactoryCategory (const juce::String& categoryName) { return categoryName.equalsIgnoreCase ("Factory"); }

void sortCategoryEntries (const juce::String& categoryName, std::vector<PresetListEntry>& entries)
{
    const auto inFactory = isFactoryCategory (categoryName);
    std::sort (entries.begin(), entries.end(),
               [inFactory] (const auto& a, const auto& b) { return presetEntryLess (a, b, inFactory); });
}

void orderMenuCategories (std::vector<juce::String>& names)
{
    std::sort (names.begin(), names.end(), menuCategoryLess);
    // Relies on the sort above: of "Factory" and "factory" the first is found and moved, and the
    // rest keep their sorted order. Bass, Factory, Lead becomes Factory, Bass, Lead. Without a
    // match there is nothing to rotate, and factory + 1 would pass the end.
    const auto factory = std::find_if (names.begin(), names.end(), isFactoryCategory);
    if (factory != names.end())
        std::rotate (names.begin(), factory, factory + 1);
}
