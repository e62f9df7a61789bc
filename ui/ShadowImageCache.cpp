/*
 * Looks shadows up in a map whose values point into a list ordered by use. A hit moves its list
 * node to the front; a miss evicts from the back when full, then renders and records a new image.
 */
#include "ui/ShadowImageCache.h"

#include "ui/ShadowImage.h"

ShadowImageCache::ShadowImageCache (size_t maximumEntries) : capacity (juce::jmax ((size_t) 1, maximumEntries))
{
}

ShadowImageCache::~ShadowImageCache()
{
    clearSingletonInstance();
}

JUCE_IMPLEMENT_SINGLETON (ShadowImageCache)

ShadowImageCache& ShadowImageCache::shared()
{
    return *getInstance();
}

juce::Image ShadowImageCache::get (int width, int height, float cornerRadius, juce::Colour colour, int blurRadius)
{
    const auto w = juce::jmax (1, width);
    const auto h = juce::jmax (1, height);
    const auto radius = juce::jmax (2, blurRadius);
    // A corner radius of 12.0 becomes 1200, so radii that round to the same hundredth share an
    // image.
    const Key key { w, h, juce::roundToInt (cornerRadius * 100.0f), radius, colour.getARGB() };

    if (const auto found = entries.find (key); found != entries.end())
    {
        // Splicing relinks the node without copying it, so the iterator held in the map stays
        // valid.
        recency.splice (recency.begin(), recency, found->second);
        return found->second->image;
    }

    if (entries.size() >= capacity)
    {
        // The map entry goes first, because its key is read from the list node that the next line
        // destroys.
        entries.erase (recency.back().key);
        recency.pop_back();
    }

    recency.push_front ({ key, makeShadowImage (w, h, cornerRadius, colour, radius) });
    entries.emplace (key, recency.begin());
    ++imagesMade;
    return recency.front().image;
}

void ShadowImageCache::clear()
{
    entries.clear();
    recency.clear();
}

juce::Image getCachedShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blurRadius)
{
    return ShadowImageCache::shared().get (width, height, cornerRadius, colour, blurRadius);
}
