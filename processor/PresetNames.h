#pragma once

#include <juce_core/juce_core.h>

/** The message for a preset name that cannot be used. */
inline constexpr const char* unusablePresetNameMessage = "This preset name can't be used. Please choose another name.";

/** Turns a typed preset name into one that is safe as a file name on every
    system: no path or reserved characters, no doubled spaces, no trailing dots,
    at most 64 characters and short enough in UTF-8 for its file and the
    file's temporary sibling, not a reserved device name and not starting with "~".
    Answers false (with an empty name and the message) when nothing usable is left. */
bool sanitisePresetName (const juce::String& typedName, juce::String& cleanName, juce::String& message);

/** `text` without a trailing ".qel" in any letter case, trimmed again. */
juce::String withoutPresetExtension (const juce::String& text);

/** True for a name or relative path that could lead out of the folder it is
    resolved in: it contains ".." or ":", or begins with "~" (which JUCE reads
    as the home folder). */
bool mayLeaveItsFolder (const juce::String& nameOrRelativePath);
