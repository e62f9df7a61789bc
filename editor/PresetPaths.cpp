/*
 * Classifies and splits preset paths purely as text, without looking at the disk.
 */
#include "editor/PresetPaths.h"

bool isFactoryPresetPath (const juce::String& path)
{
    const auto p = path.trim().replaceCharacter ('\\', '/');
    return p.containsChar ('/') && ! p.startsWithIgnoreCase ("User/");
}

bool splitPresetPath (const juce::String& path, juce::String& category, juce::String& name)
{
    const auto firstSlash = path.indexOfChar ('/');
    // Rejects "Lead" (no slash), "/Lead" (slash at 0) and "User/" (slash at the end). "User/Sub/"
    // passes here and fails below on its empty name.
    if (firstSlash < 1 || firstSlash == path.length() - 1)
        return false;

    const auto before = path.substring (0, firstSlash);
    const auto after = path.fromLastOccurrenceOf ("/", false, false);
    if (before.isEmpty() || after.isEmpty())
        return false;

    category = before;
    name = after;
    return true;
}
