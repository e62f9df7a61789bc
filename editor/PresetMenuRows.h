#pragma once

#include "editor/PresetGrouping.h"

#include <vector>

/** The rows of the preset menu: a header and the presets of each category ("Factory"
    first, the others by name), then the presets lying directly in the root under a
    "User" header of their own, then the separator, "Save Preset" and "Delete Current
    Preset". A preset row is current when its path equals `activePath` exactly. */
std::vector<PresetMenuRow> buildPresetMenuRows (const PresetGroups& groups, const juce::String& activePath);

/** Whether the menu's delete row is active for the active slot's path: not for a
    factory preset. */
bool presetMenuDeleteEnabled (const juce::String& activePath);

/** The rows the menu shows: every header, separator and action row, and each preset
    row whose section is unfolded in `folds` (absent counts as unfolded). */
int countVisibleMenuRows (const std::vector<PresetMenuRow>& rows, const PresetSectionFolds& folds);

inline constexpr int presetMenuRowHeight = 28;

/** The menu's height for that many visible rows: 28 each, at most 392, plus 8. */
int presetMenuHeight (int visibleRows);
