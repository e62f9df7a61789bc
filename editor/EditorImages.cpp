#include "editor/EditorImages.h"

#include "processor/EmbeddedResourceTable.h"
#include "ui/EmbeddedImages.h"

juce::Image EditorImages::decode (const juce::String& fileName)
{
    return embeddedImage (resourceNameForFile (fileName));
}
