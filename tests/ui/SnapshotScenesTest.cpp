/*
 * Renders each registered snapshot scene and fails if one comes out blank or isn't found again by
 * name.
 */
#include "SnapshotRegistry.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
class SnapshotScenes : public WindowTest {};

TEST_F (SnapshotScenes, EveryRegisteredSceneDrawsSomething)
{
    // An empty registry would otherwise pass with nothing checked.
    ASSERT_FALSE (SnapshotRegistry::entries().empty());
    for (const auto& entry : SnapshotRegistry::entries())
    {
        const auto scene = entry.makeScene();
        ASSERT_NE (scene.component, nullptr) << entry.name;
        const auto image = renderScene (scene);
        EXPECT_GT (image.getWidth() * image.getHeight(), 1) << entry.name;
        // A single pixel that differs from the backdrop is enough.
        EXPECT_LT (countPixelsNear (image, image.getBounds(), scene.backdrop, 0), image.getWidth() * image.getHeight())
            << entry.name << " draws nothing over its backdrop";
        // Compares addresses, so two entries sharing a name cannot both pass.
        EXPECT_EQ (SnapshotRegistry::find (entry.name), &entry);
    }
}
} // namespace
