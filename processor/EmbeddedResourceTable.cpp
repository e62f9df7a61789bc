/*
 * Looks embedded resources up by exact name and derives such names from file names.
 */
#include "processor/EmbeddedResourceTable.h"

#include <cstring>

namespace EmbeddedResources
{
const char* getNamedResourceChecked (const char* resourceNameUTF8, int& dataSizeInBytes)
{
    dataSizeInBytes = 0;
    if (resourceNameUTF8 == nullptr || *resourceNameUTF8 == 0)
        return nullptr;

    // A full strcmp match comes first, so the hash lookup behind getNamedResource is given a name
    // known to be in the list.
    for (int i = 0; i < namedResourceListSize; ++i)
        if (std::strcmp (namedResourceList[i], resourceNameUTF8) == 0)
            return getNamedResource (namedResourceList[i], dataSizeInBytes);

    return nullptr;
}
} // namespace EmbeddedResources

juce::String resourceNameForFile (const juce::String& fileName)
{
    juce::String name;
    name.preallocateBytes (fileName.getNumBytesAsUTF8() + 1);

    for (auto p = fileName.getCharPointer(); ! p.isEmpty(); ++p)
        name += juce::CharacterFunctions::isLetterOrDigit (*p) ? *p : (juce::juce_wchar) '_';

    // An empty file name skips this and stays empty, which getNamedResourceChecked answers with
    // null.
    if (name.isNotEmpty() && juce::CharacterFunctions::isDigit (name[0]))
        name = "_" + name;

    return name;
}
