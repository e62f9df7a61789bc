#include "editor/EditorImages.h"

#include "processor/EmbeddedResourceTable.h"

juce::Image EditorImages::decode (const juce::String& fileName)
{
    int size = 0;
    const auto* data = EmbeddedResources::getNamedResourceChecked (resourceNameForFile (fileName).toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory (data, size);
}
