/*
 * Pins the order in which presets and their categories are listed: by name, with digits compared
 * by value and letter case ignored, and with the factory category and its default entry moved to
 * the front. The comparators are checked on pairs of names, and the sorts on whole lists whose
 * resulting paths are compared. Each table-driven suite joins a case struct to a parameterised
 * fixture, so another example of a rule needs just another row.
 */
#include "ui/PresetOrdering.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Without a label the path serves as both, so rules that compare labels and rules that compare
// paths then see the same text.
PresetListEntry entry (const char* path, const char* label = nullptr)
{
    return { juce::String::fromUTF8 (path), juce::String::fromUTF8 (label != nullptr ? label : path), false, {} };
}

// Paths tell entries apart where labels cannot: two entries of one category below are both
// labelled "Default".
std::vector<juce::String> pathsOf (const std::vector<PresetListEntry>& entries)
{
    std::vector<juce::String> paths;
    for (const auto& e : entries)
        paths.push_back (e.path);
    return paths;
}

// `aFirst` is the expected answer for a before b, and the swapped question must give the opposite.
// Two identical strings therefore cannot form a row.
struct LessCase
{
    const char* a;
    const char* b;
    bool aFirst;
};

class NaturalOrder : public testing::TestWithParam<LessCase> {};

TEST_P (NaturalOrder, OrdersBothWaysRound)
{
    const auto& c = GetParam();
    const auto a = juce::String::fromUTF8 (c.a), b = juce::String::fromUTF8 (c.b);
    EXPECT_EQ (naturalLessIgnoringCase (a, b), c.aFirst) << c.a << " / " << c.b;
    // Demanding the opposite answer rules out ties: names that differ only in letter case or
    // spacing must still have a fixed order, or a sorted list could depend on its input order.
    EXPECT_EQ (naturalLessIgnoringCase (b, a), ! c.aFirst) << c.b << " / " << c.a;
    // These entries carry the path as their label, so both entry rules have to agree with the
    // plain string comparison.
    EXPECT_EQ (presetPathLess (entry (c.a), entry (c.b)), c.aFirst) << c.a << " / " << c.b;
    EXPECT_EQ (uncategorisedEntryLess (entry (c.a), entry (c.b)), c.aFirst) << c.a << " / " << c.b;
}

// Rows put the earlier name first and expect true. "Preset 2" against "Preset 10" shows why digits
// need their own rule: character by character '1' comes before '2' and would put 10 first, while
// by value 2 is less than 10.
INSTANTIATE_TEST_SUITE_P (
    Pairs, NaturalOrder,
    testing::Values (LessCase { "Preset 2", "Preset 10", true },              // digits by value
                     LessCase { "preset 3", "Preset 10", true },              // case ignored
                     LessCase { "bass", "Drums", true },
                     LessCase { "808 Texture", "Default", true },             // code points otherwise
                     LessCase { "Factory/Vocal Push", "User/my", true },
                     LessCase { "User/.Secret", "User/my", true },            // other characters before letters
                     LessCase { "Kick-1", "Kick1", true },
                     LessCase { "User/Lead", "User/lead", true },             // equal ignoring case: exact path decides
                     LessCase { "A  B", "A B", true },                        // equal whitespace runs: exact path decides
                     LessCase { "Drums", "drums", true }));

// std::sort requires that an item is never less than itself; a comparator that says otherwise
// makes the sort undefined.
TEST (PresetOrdering, EveryRuleIsStrict)
{
    const auto e = entry ("User/Lead", "Lead");
    EXPECT_FALSE (presetPathLess (e, e));
    // Both values of the last argument are covered, since either could break strictness alone.
    EXPECT_FALSE (presetEntryLess (e, e, true));
    EXPECT_FALSE (presetEntryLess (e, e, false));
    EXPECT_FALSE (uncategorisedEntryLess (e, e));
    EXPECT_FALSE (menuCategoryLess ("Drums", "Drums"));
}

TEST (PresetOrdering, FlatListIsByPathWithoutAPlaceForTheDefault)
{
    std::vector<PresetListEntry> list { entry ("User/my"), entry ("Factory/Vocal Push"), entry ("Factory/Default"),
                                        entry ("Factory/808 Texture") };
    // "808 Texture" stays ahead of "Default" here, unlike in the sorted factory category below,
    // where the default moves to the front.
    std::sort (list.begin(), list.end(), presetPathLess);
    EXPECT_EQ (pathsOf (list), (std::vector<juce::String> { "Factory/808 Texture", "Factory/Default",
                                                             "Factory/Vocal Push", "User/my" }));
}

// `what` is only printed when a case fails; `category` is the name handed to the sort along with
// the entries.
struct CategoryCase
{
    const char* what;
    const char* category;
    std::vector<PresetListEntry> entries;
    std::vector<juce::String> expectedPaths;
};

class CategoryEntries : public testing::TestWithParam<CategoryCase> {};

TEST_P (CategoryEntries, AreOrderedByNameWithTheFactoryDefaultFirst)
{
    // A copy, because the sort works in place and the parameter is const.
    auto entries = GetParam().entries;
    sortCategoryEntries (GetParam().category, entries);
    EXPECT_EQ (pathsOf (entries), GetParam().expectedPaths) << GetParam().what;

    // The second run starts from the exact reverse of the first result, so an order that merely
    // survived from the input shows up as a failure.
    std::reverse (entries.begin(), entries.end());
    sortCategoryEntries (GetParam().category, entries);
    EXPECT_EQ (pathsOf (entries), GetParam().expectedPaths) << GetParam().what << ", from the reverse order";
}

// In the last row the three labels are equal when case is ignored, so the paths decide by code
// point: after "User/" come 'L', 'S' and 'l', which gives User/Lead, User/Sub/Lead, User/lead.
INSTANTIATE_TEST_SUITE_P (
    Categories, CategoryEntries,
    testing::Values (
        CategoryCase { "factory",
                       "Factory",
                       { entry ("Factory/Vocal Push", "Vocal Push"), entry ("Factory/808 Texture", "808 Texture"),
                         entry ("Factory/Default", "Default") },
                       { "Factory/Default", "Factory/808 Texture", "Factory/Vocal Push" } },
        CategoryCase { "factory in lower case",
                       "factory",
                       { entry ("factory/Alpha", "Alpha"), entry ("factory/default", "default") },
                       { "factory/default", "factory/Alpha" } },
        CategoryCase { "factory without its default",
                       "Factory",
                       { entry ("Factory/Smooth", "Smooth"), entry ("Factory/808 Texture", "808 Texture") },
                       { "Factory/808 Texture", "Factory/Smooth" } },
        CategoryCase { "another category keeps its default in place",
                       "User",
                       { entry ("User/Default", "Default"), entry ("User/Alpha", "Alpha"),
                         entry ("User/Factory/Default", "Default") },
                       { "User/Alpha", "User/Default", "User/Factory/Default" } },
        CategoryCase { "numbers and letter case",
                       "User",
                       { entry ("User/Preset 10", "Preset 10"), entry ("User/preset 3", "preset 3"),
                         entry ("User/Preset 2", "Preset 2") },
                       { "User/Preset 2", "User/preset 3", "User/Preset 10" } },
        CategoryCase { "same name in another letter case or deeper: exact path decides",
                       "User",
                       { entry ("User/lead", "lead"), entry ("User/Sub/Lead", "Lead"), entry ("User/Lead", "Lead") },
                       { "User/Lead", "User/Sub/Lead", "User/lead" } }));

struct MenuCategoriesCase
{
    std::vector<juce::String> names;
    std::vector<juce::String> expected;
};

class MenuCategories : public testing::TestWithParam<MenuCategoriesCase> {};

TEST_P (MenuCategories, PutFactoryFirstAndTheRestByName)
{
    auto names = GetParam().names;
    orderMenuCategories (names);
    EXPECT_EQ (names, GetParam().expected);
}

// The factory category is found in any of the letter cases shown and keeps its own spelling.
// "Drums" and "drums" are separate categories ordered by exact text, and an empty list has to stay
// empty.
INSTANTIATE_TEST_SUITE_P (
    Names, MenuCategories,
    testing::Values (MenuCategoriesCase { { "User", "Drums", "Factory", "bass" }, { "Factory", "bass", "Drums", "User" } },
                     MenuCategoriesCase { { "User", "factory", "Amp" }, { "factory", "Amp", "User" } },
                     MenuCategoriesCase { { "drums", "User", "Drums" }, { "Drums", "drums", "User" } },
                     MenuCategoriesCase { { "Kit 10", "Kit 2" }, { "Kit 2", "Kit 10" } },
                     MenuCategoriesCase { {}, {} }));

} // namespace
