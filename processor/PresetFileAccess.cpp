/*
 * Replaces files through a temporary sibling, reads them under a size limit and checks where a
 * file really lies. Writing goes from the caller's callback to the sibling and then to the target,
 * with a distinct outcome for each stage that can fail. The text reader builds on the byte reader
 * and adds a UTF-8 check.
 */
#include "processor/PresetFileAccess.h"

#include "processor/Utf8Text.h"

#include <cstring>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <climits>
 #include <cstdlib>
#endif

namespace
{
/** The folder's path with every link resolved; empty when it does not resolve. */
juce::String realFolderPath (const juce::File& folder)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    char resolved[PATH_MAX] {};
    if (::realpath (folder.getFullPathName().toRawUTF8(), resolved) == nullptr)
        return {};
    return juce::String::fromUTF8 (resolved);
   #else
    return folder.getLinkedTarget().getFullPathName();
   #endif
}
} // namespace

// "Lead.qel", hidden, gives a name like ".Lead.qel_temp1a2b3c4d.tmp". Staying in the target's
// folder keeps both on one volume, so the replacement can be a move instead of a copy.
juce::File temporarySiblingFor (const juce::File& target, bool hidden)
{
    const auto stem = juce::String (hidden ? "." : "") + target.getFileName() + "_temp"
                      + juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    return target.getParentDirectory().getNonexistentChildFile (stem, ".tmp", false);
}

ReplaceOutcome replaceFileThroughTemporary (const juce::File& target, bool hiddenTemporary, size_t bufferSize,
                                            const std::function<bool (juce::OutputStream&)>& writeContent)
{
    // Its destructor deletes the temporary file on every return below. It must be declared outside
    // the inner block so that the stream is closed first; Windows does not delete or move a file
    // that is held open.
    const juce::TemporaryFile temporary (target, temporarySiblingFor (target, hiddenTemporary));
    juce::int64 bytesWritten = 0;

    {
        juce::FileOutputStream out (temporary.getFile(), bufferSize);
        if (out.failedToOpen())
            return ReplaceOutcome::temporaryNotOpened;

        const auto written = writeContent (out);
        out.flush();
        // Taken after the flush and kept beyond the block, because the size on disk is only
        // compared once the stream is closed.
        bytesWritten = out.getPosition();
        if (! written || out.getStatus().failed())
            return ReplaceOutcome::temporaryNotWritten;
    }

    // JUCE's flush drops the result of writing out its buffer, so a write cut
    // short (a full disk, a quota) shows only in the size of the file.
    if (temporary.getFile().getSize() != bytesWritten)
        return ReplaceOutcome::temporaryNotWritten;

    if (! temporary.overwriteTargetFileWithTemporary() || target.getSize() != bytesWritten)
        return ReplaceOutcome::targetNotReplaced;
    return ReplaceOutcome::replaced;
}

bool readFileWithLimit (const juce::File& file, size_t maximumBytes, juce::MemoryBlock& data)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    // readIntoMemoryBlock appends, so old content has to go first. The block is therefore changed
    // even when the read fails later on.
    data.reset();
    // One byte more than allowed is requested: with a limit of 1000, getting 1001 bytes proves the
    // file too large without reading the rest.
    in.readIntoMemoryBlock (data, (ssize_t) maximumBytes + 1);
    if (data.getSize() > maximumBytes || ! in.getStatus().wasOk())
        return false;

    // Removed after the size test, so the three bytes of the mark count towards the limit.
    if (data.getSize() >= 3 && std::memcmp (data.getData(), "\xef\xbb\xbf", 3) == 0)
        data.removeSection (0, 3);
    return true;
}

bool readTextFileWithLimit (const juce::File& file, size_t maximumBytes, juce::String& text)
{
    juce::MemoryBlock data;
    if (! readFileWithLimit (file, maximumBytes, data)
        || ! isValidUtf8 (static_cast<const char*> (data.getData()), data.getSize()))
        return false;

    // The block has no terminating zero, so the length must be passed. `text` is assigned only
    // here and keeps its old value on failure.
    text = juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
    return true;
}

bool liesInsideOnDisk (const juce::File& file, const juce::File& folder)
{
    const auto realFolder = realFolderPath (folder);
    // Only the parent is resolved, so the file itself need not exist.
    const auto realParent = realFolderPath (file.getParentDirectory());
    if (realFolder.isEmpty() || realParent.isEmpty() || file.getFileName().isEmpty())
        return false;

    // Joined by hand: getChildFile would read a name that begins with "~" as the home folder.
    const juce::File real (realParent + juce::File::getSeparatorString() + file.getFileName());
    return real.isAChildOf (juce::File (realFolder));
}
