/*
 * Finds presets by path in the scanned list and uses the file recorded there to load or delete
 * them. Both operations go through listedEntry and fall back to the library, which works from the
 * path alone, when it finds nothing usable.
 */
#include "editor/PresetListLookup.h"

#include "processor/PresetLibrary.h"

namespace
{
template <typename Matches>
int indexWhere (const std::vector<PresetListEntry>& list, Matches matches)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (matches (list[i].path))
            return (int) i;
    return -1;
}

// Returns a pointer into the list, so it holds only while the list is unchanged. An entry without
// a file counts as not listed, which sends the callers to the library.
const PresetListEntry* listedEntry (const std::vector<PresetListEntry>& list, const juce::String& path)
{
    const auto index = findPresetIndex (list, path);
    return index >= 0 && list[(size_t) index].file != juce::File() ? &list[(size_t) index] : nullptr;
}
} // namespace

int findPresetIndex (const std::vector<PresetListEntry>& list, const juce::String& path)
{
    const auto exact = indexWhere (list, [&] (const juce::String& p) { return p == path; });
    return exact >= 0 ? exact : indexWhere (list, [&] (const juce::String& p) { return p.equalsIgnoreCase (path); });
}

juce::File presetFileToLoad (const PresetLibrary& library, const std::vector<PresetListEntry>& list,
                             const juce::String& path)
{
    if (const auto* entry = listedEntry (list, path))
        return entry->file;
    return library.resolvePresetFile (path);
}

bool deleteListedUserPreset (PresetLibrary& library, const std::vector<PresetListEntry>& list,
                             const juce::String& path)
{
    const auto* entry = listedEntry (list, path);
    if (entry == nullptr)
        return library.deleteUserPreset (path);

    // The location check runs first and short-circuits, so a file outside the deletable area is
    // never touched.
    return library.isDeletableUserPresetFile (entry->file) && entry->file.deleteFile();
}
