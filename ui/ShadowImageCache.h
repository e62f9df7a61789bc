#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <list>
#include <map>
#include <tuple>

/** The process's pre-rendered panel shadows, so that a panel repaints without blurring.
    Keyed by image size, corner radius (in hundredths), blur radius and colour.

    Bounded: it keeps the most recently used `capacity` images and drops the least
    recently used one to make room, so panels that change size (a list that grows with its
    rows, dialogs sized to their messages) cannot make it grow without end, while every
    size in use keeps its one image. The window's panels use a couple of images each; the
    default capacity leaves room for all of them several times over.

    The process-wide one is made on first use and released with JUCE's other
    shutdown-time objects (made again should a later window paint). Message thread only
    (paint calls). */
class ShadowImageCache : private juce::DeletedAtShutdown
{
public:
    static constexpr size_t defaultCapacity = 24;

    explicit ShadowImageCache (size_t capacity = defaultCapacity);
    ~ShadowImageCache() override;

    /** The process-wide cache. */
    static ShadowImageCache& shared();

    /** The image for these values, made on a miss. Sizes below 1 count as 1 and blur
        radii below 2 as 2. The image shares its pixels with the cached one; it stays
        valid when the cache later drops its entry. */
    juce::Image get (int width, int height, float cornerRadius, juce::Colour colour, int blurRadius);

    size_t size() const noexcept { return entries.size(); }
    size_t getCapacity() const noexcept { return capacity; }

    /** How many images the cache has made (each a blur) since it was created. */
    int getImagesMade() const noexcept { return imagesMade; }

    void clear();

private:
    using Key = std::tuple<int, int, int, int, juce::uint32>;
    struct Entry
    {
        Key key;
        juce::Image image;
    };
    using Recency = std::list<Entry>;

    size_t capacity;
    Recency recency;   // most recently used first
    std::map<Key, Recency::iterator> entries;
    int imagesMade = 0;

public:
    JUCE_DECLARE_SINGLETON (ShadowImageCache, false)
};

/** The shared cache's image (`ShadowImageCache::shared().get`). */
juce::Image getCachedShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int blurRadius);
