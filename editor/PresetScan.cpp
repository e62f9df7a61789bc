/*
 * Walks the preset folder and turns the files found into a sorted list with one entry per path.
 * The walk collects files, each file is reduced to its listed path, and a map keyed by that path
 * settles duplicates before the list is built. Temporary files are filtered out during the walk,
 * so they don't use up the file limit.
 */
#include "editor/PresetScan.h"

#include "editor/PresetPaths.h"
#include "ui/PresetOrdering.h"

#include <algorithm>
#include <map>

namespace
{
const juce::String presetExtension { ".qel" };

bool isPresetFileName (const juce::File& file)
{
    return file.getFileExtension().equalsIgnoreCase (presetExtension) && ! isTemporaryPresetFile (file);
}

/** The text after "_temp" in a temporary name: a hex number, maybe followed by the
    number that makes the name unique ("_2", "2" or "(2)"). */
bool isTemporarySuffix (const juce::String& suffix)
{
    // "Lead_temp1a2b_2" leaves "1a2b_2": the hex part is "1a2b" and the rest "2" is all digits, so
    // it is temporary. "Lead_temperature" leaves "erature": after the hex "e" comes "rature", so
    // it stays a preset.
    const auto hex = suffix.initialSectionContainingOnly ("0123456789abcdefABCDEF");
    if (hex.isEmpty())
        return false;

    auto rest = suffix.substring (hex.length());
    if (rest.startsWithChar ('_'))
        rest = rest.substring (1);
    if (rest.startsWithChar ('(') && rest.endsWithChar (')'))
        rest = rest.substring (1, rest.length() - 1);
    return rest.containsOnly ("0123456789");
}

bool isBetterFileForSamePath (const juce::File& candidate, const juce::File& kept)
{
    const auto candidateExact = candidate.getFileExtension() == presetExtension;
    const auto keptExact = kept.getFileExtension() == presetExtension;
    if (candidateExact != keptExact)
        return candidateExact;
    // The name comparison makes the choice independent of the order in which the disk returns the
    // files: "X.QEL" wins over "X.Qel", as upper case sorts first.
    return candidate.getFileName().compare (kept.getFileName()) < 0;
}
} // namespace

bool isTemporaryPresetFile (const juce::File& file)
{
    const auto stem = file.getFileNameWithoutExtension();
    // The last marker counts, so a preset whose own name contains "_temp" is still recognised when
    // a temporary suffix follows it. The 5 below is the length of "_temp".
    const auto marker = stem.lastIndexOf ("_temp");
    return marker >= 0 && file.getFileExtension().equalsIgnoreCase (presetExtension)
           && isTemporarySuffix (stem.substring (marker + 5));
}

void collectPresetFiles (const juce::File& folder, std::vector<juce::File>& files, int depth)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return;

    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
    {
        // The vector is shared by the whole recursion, so this limits the total, not the files per
        // folder. The callers' loops meet the same test at their next child and stop too.
        if (files.size() >= PresetScanLimits::maximumFiles)
            return;

        if (child.isDirectory())
        {
            // The root has depth 0, so folders at depth 16 are still read but their subfolders are
            // not.
            if (! child.isSymbolicLink() && depth < PresetScanLimits::maximumFolderDepth)
                collectPresetFiles (child, files, depth + 1);
        }
        else if (isPresetFileName (child))
        {
            files.push_back (child);
        }
    }
}

juce::String listedPresetPath (const juce::File& file, const juce::File& root)
{
    const auto relative = file.getRelativePathFrom (root).replaceCharacter ('\\', '/');
    const auto extension = file.getFileExtension();
    return relative.endsWithIgnoreCase (extension) ? relative.dropLastCharacters (extension.length()) : relative;
}

std::vector<PresetListEntry> scanPresetList (const juce::File& root)
{
    if (root.getFullPathName().isEmpty() || ! root.exists())
        root.createDirectory();

    std::vector<juce::File> files;
    collectPresetFiles (root, files);

    std::map<juce::String, juce::File> fileByPath;
    for (const auto& file : files)
    {
        const auto path = listedPresetPath (file, root);
        // A file named just ".qel" has nothing left once its extension is cut: it gives "" in the
        // root or "User/" in a folder, and neither names a preset.
        if (path.isEmpty() || path.endsWithChar ('/'))
            continue;

        // emplace leaves an existing entry alone, so the better file has to be assigned
        // explicitly.
        const auto [found, added] = fileByPath.emplace (path, file);
        if (! added && isBetterFileForSamePath (file, found->second))
            found->second = file;
    }

    std::vector<PresetListEntry> list;
    list.reserve (fileByPath.size());
    for (const auto& [path, file] : fileByPath)
        list.push_back ({ path, path, isFactoryPresetPath (path), file });

    std::sort (list.begin(), list.end(), presetPathLess);
    return list;
}
