#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** How a write through a temporary sibling ended. */
enum class ReplaceOutcome
{
    replaced,
    temporaryNotOpened,
    temporaryNotWritten,
    targetNotReplaced
};

/** A fresh sibling of `target` to write into first. Its name never ends in the
    target's extension, so an interrupted write never looks like a preset; with
    `hidden` it begins with ".". */
juce::File temporarySiblingFor (const juce::File& target, bool hidden);

/** Writes a file without ever writing it in place: `writeContent` fills a
    temporary sibling, whose stream status and size (against the bytes written)
    are checked after closing, and only then does it replace `target` as a
    whole, whose size is checked again. The temporary file is gone afterwards
    in every case, and a failure leaves the old target untouched. */
ReplaceOutcome replaceFileThroughTemporary (const juce::File& target, bool hiddenTemporary, size_t bufferSize,
                                            const std::function<bool (juce::OutputStream&)>& writeContent);

/** Preset documents are far smaller than this; anything larger is refused unread. */
inline constexpr size_t maximumPresetFileBytes = 1024 * 1024;

/** Reads a whole file into `data`, without a leading UTF-8 byte-order mark.
    False when it cannot be read or is larger than `maximumBytes`. */
bool readFileWithLimit (const juce::File& file, size_t maximumBytes, juce::MemoryBlock& data);

/** Reads a whole UTF-8 text file into `text`. False when it cannot be read, is
    larger than `maximumBytes` or is not valid UTF-8. */
bool readTextFileWithLimit (const juce::File& file, size_t maximumBytes, juce::String& text);

/** Whether `file` lies inside `folder` as the disk has it: both folders are resolved
    to their real paths (every symbolic link on the way followed), so a subfolder that
    is a link to somewhere else does not count as inside. The file's own name is not
    followed: a link file lies where the link is (deleting it removes only the link).
    False when either cannot be resolved (a missing folder). */
bool liesInsideOnDisk (const juce::File& file, const juce::File& folder);
