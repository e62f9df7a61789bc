#pragma once

#include <juce_core/juce_core.h>

#include <map>

/** One preset file found below the preset root. */
struct PresetListEntry
{
    /** Relative path below the root with "/" separators and without the extension
        ("Factory/Default", "User/Sub/deep"). */
    juce::String path;
    /** The text shown and ordered on: the path itself in the flat list, the name after
        the last "/" in the grouped view. */
    juce::String label;
    bool isFactory = false;
    /** The file the entry was found as, with the real letter case of its name and
        extension; empty for an entry that stands for no file on disk. */
    juce::File file;
};

/** One row of the preset menu. */
struct PresetMenuRow
{
    enum Kind : int
    {
        header = 0,
        preset = 1,
        separator = 2,
        saveRow = 3,
        deleteRow = 4
    };

    int kind = separator;
    /** Header: the category name; preset: the entry's path; otherwise empty. */
    juce::String path;
    /** Header: the category name upper-cased; preset: the entry's name; otherwise empty. */
    juce::String label;
    /** A preset row whose path equals the active slot's path exactly. */
    bool isCurrent = false;
    bool isFactory = false;
};

/** Which sections of the preset menu are unfolded, by section key (the category name);
    a key that is absent counts as unfolded. */
using PresetSectionFolds = std::map<juce::String, bool>;
