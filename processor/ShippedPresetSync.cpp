/*
 * Brings the preset folder in step with the presets embedded in the program. Each entry's path is
 * normalised and checked, and its file is rewritten when its bytes differ; files that the previous
 * manifest lists but the entries no longer do are then deleted. The new manifest is written last,
 * after every install and delete has succeeded, so a failed run leaves the old list for the next
 * run to clean up from. The result goes to the caller as a summary and to other code through an
 * atomic flag.
 */
#include "processor/EmbeddedResourceTable.h"
#include "processor/PresetFileAccess.h"
#include "processor/PresetLibrary.h"
#include "processor/PresetNames.h"

#include <cstring>

// False until a first sync ends. Each run overwrites it, so a later success clears an earlier
// failure.
std::atomic<bool> shippedPresetSyncFailed { false };

namespace
{
constexpr size_t syncBufferBytes = 32768;

/** A path that the sync may write or delete: below the root, outside "User/". */
bool isValidShippedPath (const juce::String& path)
{
    // "Factory/Lead.qel" passes; "Lead.qel" fails for want of a folder, and "user/Lead.qel" fails
    // because the prefix is compared without regard to case.
    return path.isNotEmpty() && path.containsChar ('/') && ! path.endsWithChar ('/') && ! mayLeaveItsFolder (path)
           && ! path.substring (0, 5).equalsIgnoreCase ("User/");
}

struct ResourceData
{
    const char* data = nullptr;
    int size = 0;
};

ResourceData findShippedData (const juce::String& fileName)
{
    ResourceData found;
    found.data = EmbeddedResources::getNamedResourceChecked (fileName.toRawUTF8(), found.size);
    if (found.data != nullptr && found.size >= 1)
        return found;

    // The exact lookup found nothing, so the original file names are searched ignoring case.
    for (int i = 0; i < EmbeddedResources::namedResourceListSize; ++i)
        if (fileName.equalsIgnoreCase (juce::String::fromUTF8 (EmbeddedResources::originalFilenames[i])))
            return { EmbeddedResources::getNamedResourceChecked (EmbeddedResources::namedResourceList[i], found.size),
                     found.size };

    return {};
}

juce::StringArray previousManifestLines (const juce::File& manifest)
{
    // A missing, unreadable or oversized manifest gives no lines, and then nothing counts as
    // stale.
    juce::StringArray lines;
    juce::String text;
    if (manifest.existsAsFile() && readTextFileWithLimit (manifest, maximumPresetFileBytes, text))
        lines.addLines (text);
    return lines;
}

/** Makes one shipped file equal to its data; true when it is so afterwards. */
bool bringInStep (const juce::File& target, const ResourceData& shipped)
{
    const auto size = (size_t) shipped.size;
    // Comparing first spares an unchanged file the rewrite; after a write the file is read back to
    // confirm its content.
    if (fileMatchesData (target, shipped.data, size))
        return true;
    return writeDataToFile (target, shipped.data, size) && fileMatchesData (target, shipped.data, size);
}

int deleteStaleFiles (const juce::File& root, const juce::StringArray& previousLines,
                      const juce::StringArray& currentPaths)
{
    int failedDeletes = 0;
    for (const auto& line : previousLines)
    {
        // The manifest is a file on disk and may hold other text, so its lines pass the same check
        // as the entries. Blank lines fail it too.
        const auto path = normaliseRelativePresetPath (line);
        if (! isValidShippedPath (path) || currentPaths.contains (path))
            continue;

        const auto stale = root.getChildFile (path);
        // A stale file that is already gone is no failure.
        if (stale.isAChildOf (root) && stale.existsAsFile() && ! stale.deleteFile())
            ++failedDeletes;
    }
    return failedDeletes;
}

juce::String manifestText (juce::StringArray paths)
{
    // The list is a copy, so sorting leaves the caller's order alone and makes the text
    // independent of the order of entries.
    paths.sortNatural();
    return paths.isEmpty() ? juce::String() : paths.joinIntoString ("\n") + "\n";
}

/** Publishes the outcome of the sync however it ends, an exception included. */
struct SyncOutcomePublisher
{
    const ShippedPresetSyncSummary& summary;
    ~SyncOutcomePublisher() { shippedPresetSyncFailed.store (! summary.succeeded()); }
};
} // namespace

ShippedPresetSyncSummary PresetLibrary::syncShippedPresets (const juce::File& root,
                                                            const juce::Array<ShippedPresetEntry>& entries)
{
    ShippedPresetSyncSummary summary;
    // Declared after the summary it refers to, so it is destroyed first and reads the final counts
    // on every return.
    const SyncOutcomePublisher publisher { summary };

    // An unusable root is reported as one failed install.
    if (root == juce::File() || (! root.isDirectory() && root.createDirectory().failed()) || ! root.hasWriteAccess())
    {
        ++summary.failedInstallCount;
        return summary;
    }

    const auto manifest = root.getChildFile (manifestFileName);
    const auto previousLines = previousManifestLines (manifest);
    juce::StringArray currentPaths;

    for (const auto& entry : entries)
    {
        const auto path = normaliseRelativePresetPath (entry.relativePath);
        if (! isValidShippedPath (path))
        {
            ++summary.failedInstallCount;
            continue;
        }
        currentPaths.addIfNotAlreadyThere (path);

        const auto shipped = findShippedData (entry.fileName);
        if (shipped.data == nullptr)
        {
            ++summary.missingDataCount;
            continue;
        }

        const auto target = root.getChildFile (path);
        if (! target.isAChildOf (root) || ! bringInStep (target, shipped))
            ++summary.failedInstallCount;
    }

    // A bad entry does not stop the loop, but it does stop the run here: with one failure among
    // ten entries the other nine are still tried, and nothing is deleted.
    if (summary.missingDataCount != 0 || summary.failedInstallCount != 0)
        return summary;

    summary.failedDeleteCount = deleteStaleFiles (root, previousLines, currentPaths);
    if (summary.failedDeleteCount != 0)
        return summary;

    const auto text = manifestText (currentPaths).toStdString();
    summary.manifestWritten = writeDataToFile (manifest, text.data(), text.size());
    if (! summary.manifestWritten)
        ++summary.failedInstallCount;

    return summary;
}

juce::String normaliseRelativePresetPath (const juce::String& text)
{
    // Turns "\Factory//Bass\Deep.qel" into "Factory/Bass/Deep.qel", so that manifest lines and
    // entries compare equal.
    auto path = text.trim().replaceCharacter ('\\', '/');
    while (path.startsWithChar ('/'))
        path = path.substring (1);
    // One pass turns "a///b" into "a//b", hence the loop.
    while (path.contains ("//"))
        path = path.replace ("//", "/");
    return path;
}

bool fileMatchesData (const juce::File& file, const void* data, size_t size)
{
    // A different length settles the matter without reading the file. Empty data never matches.
    if (file == juce::File() || ! file.existsAsFile() || data == nullptr || size == 0
        || file.getSize() != (juce::int64) size)
        return false;

    juce::MemoryBlock content;
    if (! file.loadFileAsData (content))
        return false;

    // The size is tested again on the bytes actually read, so memcmp cannot run past them if the
    // file changed after the first test.
    return content.getSize() == size && std::memcmp (content.getData(), data, size) == 0;
}

bool writeDataToFile (const juce::File& file, const void* data, size_t size)
{
    if (data == nullptr || size == 0 || file == juce::File())
        return false;

    const auto folder = file.getParentDirectory();
    if (! folder.isDirectory() && folder.createDirectory().failed())
        return false;
    if (! folder.hasWriteAccess())
        return false;

    const auto outcome = replaceFileThroughTemporary (file, false, syncBufferBytes, [&] (juce::OutputStream& out) {
        return out.write (data, size);
    });

    // Besides the reported replacement, the file must exist at its full length.
    return outcome == ReplaceOutcome::replaced && file.existsAsFile() && file.getSize() == (juce::int64) size;
}
