#pragma once

#include <juce_core/juce_core.h>

/** A path of a shipped (or any other non-user) category: it has a category
    ("Factory/x", "Drums/x", "Factory/Sub/x") that is not "User" in any letter case.
    A path without "/" is not a factory path. Backslashes count as "/". */
bool isFactoryPresetPath (const juce::String& path);

/** Splits "Category/.../name" into the text before the first "/" and the text after
    the last one; false (and both left alone) unless both are non-empty. */
bool splitPresetPath (const juce::String& path, juce::String& category, juce::String& name);
