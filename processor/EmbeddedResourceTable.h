#pragma once

#include <EmbeddedResources.h>

#include <juce_core/juce_core.h>

namespace EmbeddedResources
{
/** The entry named `resourceNameUTF8` (data and size), or null and 0 for a null,
    empty or unknown name. Use this instead of the generated getNamedResource:
    that one compares only a hash of the name, so any other text with the same
    hash would get that entry's data. */
const char* getNamedResourceChecked (const char* resourceNameUTF8, int& dataSizeInBytes);
} // namespace EmbeddedResources

/** The resource name of a file name: every character that is not a letter or a
    digit becomes "_", and a name that begins with a digit gets a leading "_"
    ("808 Texture.qel" gives "_808_Texture_qel"). */
juce::String resourceNameForFile (const juce::String& fileName);
