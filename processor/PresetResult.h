#pragma once

#include <juce_core/juce_core.h>

/** The result of saving a preset, and of each of its steps: a code that the
    editor turns into its own dialog, and a text for the developer. */
struct PresetResult
{
    enum Code
    {
        saved = 0,
        unusableName = 1,
        folderNotCreated = 2,
        writeAccessDenied = 3,
        temporaryNotOpened = 4,
        temporaryNotWritten = 5,
        notReplaced = 6,
        notSerialised = 7
    };

    int code = saved;
    juce::String text;

    bool wasSaved() const noexcept { return code == saved; }
};
