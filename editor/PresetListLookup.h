#pragma once

#include "ui/PresetRecords.h"

#include <vector>

class PresetLibrary;

/** The index of the entry for `path`: the first whose path equals it exactly, else
    the first that equals it ignoring letter case; -1 when none does. Exact first, so
    that "User/Lead" and "User/lead" (a case-sensitive disk holds both) stay apart. */
int findPresetIndex (const std::vector<PresetListEntry>& list, const juce::String& path);

/** The file to load for a preset path: the listed entry's own file when the list holds
    the path (a preset lying directly in the root loads from there, and "X.QEL" with its
    real name), else what the library resolves the stored path to. */
juce::File presetFileToLoad (const PresetLibrary& library, const std::vector<PresetListEntry>& list,
                             const juce::String& path);

/** Deletes the user preset of a path. A listed path deletes the listed file, and only
    when that lies inside the user folder (and not in the factory folder); a path that
    is not listed is left to the library's `deleteUserPreset`. True when a file went. */
bool deleteListedUserPreset (PresetLibrary& library, const std::vector<PresetListEntry>& list,
                             const juce::String& path);
