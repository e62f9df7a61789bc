#pragma once

#include "ui/PresetRecords.h"

#include <vector>

/** Bounds of one scan of the preset folder, so that a folder that loops back into
    itself through a mount, or an enormous tree, cannot stall the window. */
namespace PresetScanLimits
{
inline constexpr int maximumFolderDepth = 16;   // folders below the root
inline constexpr size_t maximumFiles = 4096;
} // namespace PresetScanLimits

/** Appends the preset files (extension ".qel" in any letter case, hidden ones
    included) in `folder` and the folders below it, down to `depth` levels of
    `PresetScanLimits::maximumFolderDepth` below the root and at most
    `PresetScanLimits::maximumFiles` files in all. Folders that are symbolic links are
    not entered (a link to a parent would make the walk endless), and the temporary
    files of an atomic write are left out. */
void collectPresetFiles (const juce::File& folder, std::vector<juce::File>& files, int depth = 0);

/** A sibling written first and then moved over a preset, as JUCE's `TemporaryFile`
    names them: "<name>_temp<hex>.qel" (".<name>_temp<hex>.qel" when hidden, with a number
    added when the name was taken). Another build or version of the plug-in sharing the
    folder may write them; this library's own temporaries end in ".tmp" and never list. */
bool isTemporaryPresetFile (const juce::File& file);

/** The listed path of a preset file: relative to `root`, "/" separators, the extension
    cut off in whatever letter case it has ("User/X.QEL" lists as "User/X"). */
juce::String listedPresetPath (const juce::File& file, const juce::File& root);

/** The editor's preset list, read from the disk below `root` (created when missing):
    one entry per preset path, sorted by `presetPathLess`. When two files list as the
    same path (X.qel and X.QEL), the one with the exact ".qel" extension is kept. */
std::vector<PresetListEntry> scanPresetList (const juce::File& root);
