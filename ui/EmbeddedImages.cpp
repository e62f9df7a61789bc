/*
 * Serves images from one process-wide map keyed by resource name. The first request for a name
 * decodes it, and later ones return the stored image, which shares its pixels with every other
 * copy, so drawing into one would change them all.
 */
#include "ui/EmbeddedImages.h"

#include "processor/EmbeddedResourceTable.h"

#include <juce_events/juce_events.h>

#include <map>

namespace
{
class DecodedImageStore : public juce::DeletedAtShutdown
{
public:
    // Clears the static pointer, so a later `getInstance` does not return the deleted store.
    ~DecodedImageStore() override { clearSingletonInstance(); }

    juce::Image get (const juce::String& resourceName)
    {
        const auto found = images.find (resourceName);
        if (found != images.end())
            return found->second;

        auto image = decode (resourceName);
        // A null image is stored too, so a name that fails is not tried again.
        images.emplace (resourceName, image);
        return image;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (DecodedImageStore)

private:
    static juce::Image decode (const juce::String& resourceName)
    {
        int size = 0;
        const auto* data = EmbeddedResources::getNamedResourceChecked (resourceName.toRawUTF8(), size);
        if (data == nullptr || size <= 0)
            return {};
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    std::map<juce::String, juce::Image> images;
};

JUCE_IMPLEMENT_SINGLETON (DecodedImageStore)
} // namespace

juce::Image embeddedImage (const juce::String& resourceName)
{
    return DecodedImageStore::getInstance()->get (resourceName);
}
