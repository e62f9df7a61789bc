/*
 * Keeps one process-wide list of scenes, filled as static SnapshotRegistration objects are
 * constructed and read afterwards by name or as a whole. A scene's component is built only when
 * its makeScene is called, and renderScene then paints it into a software image without a window.
 */
#include "SnapshotRegistry.h"

#include <algorithm>

namespace
{
std::vector<SnapshotEntry>& registry()
{
    // Local to the function so that it exists when the first registration runs, whatever order the
    // files' statics are initialised in.
    static std::vector<SnapshotEntry> entries;
    return entries;
}
} // namespace

void SnapshotRegistry::add (SnapshotEntry entry)
{
    auto& entries = registry();
    // Stops at the first greater name, so the list stays sorted and a duplicate name lands after
    // the earlier one, which find returns.
    const auto before = std::find_if (entries.begin(), entries.end(),
                                      [&] (const SnapshotEntry& e) { return e.name > entry.name; });
    entries.insert (before, std::move (entry));
}

const std::vector<SnapshotEntry>& SnapshotRegistry::entries()
{
    return registry();
}

const SnapshotEntry* SnapshotRegistry::find (const juce::String& name)
{
    for (const auto& entry : registry())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

SnapshotRegistration::SnapshotRegistration (const char* name, const char* description,
                                            std::function<SnapshotScene()> makeScene)
{
    SnapshotRegistry::add ({ name, description, std::move (makeScene) });
}

juce::Image renderScene (const SnapshotScene& scene, float scale)
{
    auto& component = *scene.component;
    // At least one pixel each way, so an unsized component still gives a usable image.
    const auto width = juce::jmax (1, juce::roundToInt ((float) component.getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) component.getHeight() * scale));
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (scene.backdrop);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, false);
    return image;
}
