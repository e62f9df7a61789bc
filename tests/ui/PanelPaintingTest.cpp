// Panels as drawn: each layer of the panel on its own (fill gradient, highlight and edge
// bands, border), the shadows' images, placement and confinement to the panel's shape,
// and the shared shadow cache (reuse, bound, least recently used order).

#include "ui/PanelPainting.h"
#include "ui/ShadowImage.h"
#include "ui/ShadowImageCache.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Runs paint on a fresh image and hands that image back. juce::Image is a reference-counted
// handle, so g and the returned value share the same pixels.
juce::Image paintInto (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    // The true argument clears the pixels: whatever paint leaves alone reads as alpha 0, which the
    // transparentBlack probes with tolerance 0 depend on.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    paint (g);
    return image;
}

/** Only what `customise` sets is visible: no shadows, transparent colours. */
PanelStyle bareStyle (const std::function<void (PanelStyle&)>& customise)
{
    PanelStyle style;
    style.cornerRadius = 10.0f;
    customise (style);
    return style;
}

// The cast picks the withAlpha overload that takes 0 to 255. The float overload takes 0 to 1
// instead, and a plain int would be ambiguous between the two.
juce::Colour whiteAt (int alpha)
{
    return juce::Colours::white.withAlpha ((juce::uint8) alpha);
}

juce::Colour blackAt (int alpha)
{
    return juce::Colours::black.withAlpha ((juce::uint8) alpha);
}

struct Probe
{
    int x, y;
    juce::Colour expected;
    int tolerance;
};

// One layer switched on by itself. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct LayerCase
{
    const char* name;
    PanelStyle style;
    std::vector<Probe> probes;
};

class PanelLayer : public ::testing::TestWithParam<LayerCase> {};

// A 100 x 200 panel at the origin, corner radius 10. Inner area (1.5, 1.5, 97, 197):
// the highlight band is 92 high (0.46 h) from y 1.5, the edge band 104 high (0.52 h)
// ending at y 198.5; the border is stroked on the half-pixel rectangle, so it covers the
// outermost pixel row and column.
TEST_P (PanelLayer, PixelsOfOneLayer)
{
    const auto& c = GetParam();
    const auto image = paintInto (100, 200, [&] (juce::Graphics& g) { drawPanel (g, { 0.0f, 0.0f, 100.0f, 200.0f }, c.style); });
    keepForLooking (image, juce::String ("panel-layer-") + c.name);

    for (const auto& p : c.probes)
        EXPECT_TRUE (pixelNear (image, p.x, p.y, p.expected, p.tolerance)) << c.name;
}

// Gradient values follow from pixel centres. Highlight row 2 has its centre at 2.5, 1 px into 92,
// so alpha is 255 x 91 / 92 = 252; row 47 is 46 px in, half of 255; row 95 is past the band's end
// at 93.5. The edge band fades the other way, from 94.5 to 198.5: row 197 is 103 of 104 px down,
// again 252, and row 146 is 52 px down, again half.
INSTANTIATE_TEST_SUITE_P (
    Layers, PanelLayer,
    ::testing::Values (
        LayerCase { "fill",
                    bareStyle ([] (PanelStyle& s) {
                        s.fillTop = juce::Colour (0xffff0000u);
                        s.fillBottom = juce::Colour (0xff0000ffu);
                    }),
                    { { 50, 0, juce::Colour (0xffff0000u), 2 },
                      { 50, 199, juce::Colour (0xff0000ffu), 2 },
                      { 50, 100, juce::Colour (0xff800080u), 2 },
                      { 0, 0, juce::Colours::transparentBlack, 0 },      // outside the rounded corner
                      { 99, 199, juce::Colours::transparentBlack, 0 } } },
        LayerCase { "highlight",
                    bareStyle ([] (PanelStyle& s) { s.highlight = juce::Colours::white; }),
                    { { 50, 2, whiteAt (252), 2 },       // 1 px into the band
                      { 50, 47, whiteAt (128), 2 },      // its middle
                      { 50, 95, juce::Colours::transparentBlack, 0 },   // below it
                      { 0, 50, juce::Colours::transparentBlack, 0 },    // left of the inner area
                      { 99, 50, juce::Colours::transparentBlack, 0 } } },
        LayerCase { "edge",
                    bareStyle ([] (PanelStyle& s) { s.edge = juce::Colours::black; }),
                    { { 50, 197, blackAt (252), 2 },
                      { 50, 146, blackAt (128), 2 },
                      { 50, 90, juce::Colours::transparentBlack, 0 },
                      { 50, 199, juce::Colours::transparentBlack, 0 } } },
        LayerCase { "border",
                    bareStyle ([] (PanelStyle& s) { s.border = juce::Colours::white; }),
                    { { 0, 100, juce::Colours::white, 2 },
                      { 99, 100, juce::Colours::white, 2 },
                      { 50, 0, juce::Colours::white, 2 },
                      { 50, 199, juce::Colours::white, 2 },
                      { 1, 100, juce::Colours::transparentBlack, 0 },
                      { 50, 100, juce::Colours::transparentBlack, 0 } } }),
    [] (const ::testing::TestParamInfo<LayerCase>& testInfo) { return std::string (testInfo.param.name); });

TEST (PanelShadow, StandardFirstShadowImageAndPlacement)
{
    // Spread 8 and pad 2 x 52 + 6 = 110 on a 480 x 200 panel: a 716 x 436 image placed at
    // (x - 8 - 110, y - 8 + 16 - 110).
    const auto style = PanelStyle::standard();
    // The size asked for is the panel already grown by the spread on both sides, 480 + 2 x 8 = 496
    // and 200 + 2 x 8 = 216. The image adds 110 per side: 496 + 220 = 716 and 216 + 220 = 436.
    const auto image = getCachedShadowImage (496, 216, style.cornerRadius, style.shadow1Colour, style.shadow1Radius);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 716, 436));

    const juce::Point<int> panel (150, 140);
    const auto drawn = paintInto (900, 700, [&] (juce::Graphics& g) {
        drawPanelShadow (g, juce::Rectangle<int> (panel.x, panel.y, 480, 200).toFloat(), style.cornerRadius,
                         style.shadow1Colour, style.shadow1Radius, style.shadow1Spread, style.shadow1OffsetY);
    });
    keepForLooking (drawn, "panel-shadow-standard-first");

    const auto origin = panel + juce::Point<int> (-8 - 110, -8 + 16 - 110);
    for (const auto& at : { juce::Point<int> (358, 0), juce::Point<int> (358, 218), juce::Point<int> (60, 218),
                            juce::Point<int> (5, 5), juce::Point<int> (700, 430), juce::Point<int> (120, 300) })
    {
        const auto expected = blackAt (image.getPixelAt (at.x, at.y).getAlpha());
        EXPECT_TRUE (pixelNear (drawn, origin.x + at.x, origin.y + at.y, expected, 1)) << "image pixel " << at.toString();
    }
    EXPECT_GT (image.getPixelAt (358, 218).getAlpha(), 110) << "the middle carries nearly the colour's alpha (122)";
    // Blurring averages coverage, so no pixel can exceed the colour's own alpha, 0x7a = 122.
    EXPECT_LE (image.getPixelAt (358, 218).getAlpha(), 122);
}

TEST (PanelShadow, ShowsInItsOwnColourWhateverTheContextsColour)
{
    const auto colour = juce::Colour (0x80406080u);
    const auto drawn = paintInto (80, 80, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::yellow);
        // With radius 2 and no spread or offset the blur affects only the rim: pixel (40, 40) is
        // 20 px from each side and must carry the full colour. The pad of 2 x 2 + 6 = 10 keeps the
        // image clear of (0, 0), where the yellow pixel goes.
        drawPanelShadow (g, { 20.0f, 20.0f, 40.0f, 40.0f }, 4.0f, colour, 2, 0.0f, 0.0f);
        g.fillRect (0, 0, 1, 1);   // the caller's colour is untouched
    });
    EXPECT_TRUE (pixelNear (drawn, 40, 40, colour, 2));
    EXPECT_TRUE (pixelNear (drawn, 0, 0, juce::Colours::yellow, 0));
}

TEST (PanelShadow, StaysInsideThePanelsShape)
{
    // Shadows are drawn inside the panel's own outline: nothing outside a rounded corner or
    // below the panel, while the inside darkens toward the bottom where the shadows sit.
    auto shadowsOnly = PanelStyle::standard();
    shadowsOnly.cornerRadius = 12.0f;
    // A default juce::Colour is transparent black, so any alpha left in the image comes from the
    // two shadows.
    shadowsOnly.fillTop = shadowsOnly.fillBottom = shadowsOnly.border = shadowsOnly.highlight = shadowsOnly.edge = {};

    const auto image = paintInto (280, 420, [&] (juce::Graphics& g) { drawPanel (g, { 20.0f, 20.0f, 240.0f, 360.0f }, shadowsOnly); });
    keepForLooking (image, "panel-shadows-only");

    EXPECT_EQ (pixelAt (image, 21, 21).getAlpha(), 0) << "outside the rounded corner";
    EXPECT_EQ (countPixelsNear (image, { 0, 381, 280, 39 }, juce::Colours::transparentBlack, 0), 280 * 39)
        << "nothing below the panel";
    EXPECT_GT (pixelAt (image, 140, 300).getAlpha(), 100);
    // The first shadow is shifted 16 down and spread by 8, so its shape starts 8 px below the
    // panel's top and row 21 gets only its fading rim.
    EXPECT_LT (pixelAt (image, 140, 21).getAlpha(), pixelAt (image, 140, 300).getAlpha());
}

TEST (PanelShadow, TransparentColourDrawsNothingAndMakesNoImage)
{
    auto& cache = ShadowImageCache::shared();
    // The shared cache outlives single tests, so its count is compared with a value taken just
    // before, not with a fixed number. The size 37 x 41 appears in no other test here, so a stored
    // image could not hide one being made.
    const auto made = cache.getImagesMade();
    const auto image = paintInto (60, 60, [] (juce::Graphics& g) {
        drawPanelShadow (g, { 10.0f, 10.0f, 37.0f, 41.0f }, 6.0f, juce::Colours::transparentBlack, 8, 2.0f, 3.0f);
    });
    EXPECT_EQ (cache.getImagesMade(), made);
    EXPECT_EQ (countPixelsNear (image, image.getBounds(), juce::Colours::transparentBlack, 0), 60 * 60);
}

TEST (PanelShadow, EmptyPanelDrawsNothingButMakesItsImages)
{
    auto& cache = ShadowImageCache::shared();
    const auto made = cache.getImagesMade();
    const auto style = PanelStyle::standard();

    const auto image = paintInto (60, 120, [&] (juce::Graphics& g) { drawPanel (g, { 10.0f, 10.0f, 0.0f, 77.0f }, style); });
    EXPECT_EQ (countPixelsNear (image, image.getBounds(), juce::Colours::transparentBlack, 0), 60 * 120);
    // One image per shadow: a width of 0 still grows by the spread, to 16 for the first shadow and
    // to 2 x 4 = 8 for the second.
    EXPECT_EQ (cache.getImagesMade(), made + 2);
    EXPECT_EQ (getCachedShadowImage (16, 93, style.cornerRadius, style.shadow1Colour, style.shadow1Radius).getWidth(),
               16 + 2 * 110) << "the first shadow's image: 0 + 2 x 8 wide, 77 + 16 high";
}

TEST (ShadowCache, SecondPanelOfTheSameSizeAndStyleBlursNothing)
{
    auto& cache = ShadowImageCache::shared();
    auto style = PanelStyle::standard();
    style.cornerRadius = 12.0f;
    const auto paintPanel = [&] (float x) {
        return paintInto (400, 300, [&] (juce::Graphics& g) { drawPanel (g, { x, 20.0f, 183.0f, 211.0f }, style); });
    };

    const auto made = cache.getImagesMade();
    const auto first = paintPanel (20.0f);
    EXPECT_EQ (cache.getImagesMade(), made + 2);
    const auto second = paintPanel (20.0f);
    // Only x differs; position is no part of the cache key, so the moved panel finds both images
    // again.
    paintPanel (120.0f);
    EXPECT_EQ (cache.getImagesMade(), made + 2);
    EXPECT_TRUE (imagesNear (second, first, 0));
}

TEST (ShadowCache, KeyTellsSizeCornerRadiusAndColourApart)
{
    // Eight places are exactly enough: a, the radius 2 image and the 1 x 1 image, then the five
    // variants below. Nothing is dropped, so the counts reflect the key alone.
    ShadowImageCache cache (8);
    const auto black = juce::Colours::black;
    const auto a = cache.get (40, 30, 6.0f, black, 4);

    // juce::Image compares by shared pixel data, not by pixel values, so == holds only when the
    // cache returned the same entry. 6.001 and 6.0 both give 600 hundredths, while 6.01 below
    // gives 601.
    EXPECT_TRUE (cache.get (40, 30, 6.001f, black, 4) == a) << "corners compare in hundredths";
    EXPECT_TRUE (cache.get (40, 30, 6.0f, black, 1) == cache.get (40, 30, 6.0f, black, 2)) << "radius at least 2";
    EXPECT_TRUE (cache.get (0, -3, 6.0f, black, 4) == cache.get (1, 1, 6.0f, black, 4)) << "sizes at least 1";
    const auto before = cache.getImagesMade();
    for (const auto& other : { cache.get (41, 30, 6.0f, black, 4), cache.get (40, 31, 6.0f, black, 4),
                               cache.get (40, 30, 6.01f, black, 4), cache.get (40, 30, 6.0f, black, 5),
                               cache.get (40, 30, 6.0f, black.withAlpha (0.5f), 4) })
        EXPECT_FALSE (other == a);
    EXPECT_EQ (cache.getImagesMade(), before + 5);
}

TEST (ShadowCache, DropsTheLeastRecentlyUsedImageAtItsBound)
{
    ShadowImageCache cache (3);
    const auto black = juce::Colours::black;
    const auto get = [&] (int width) { return cache.get (width, 20, 4.0f, black, 3); };

    // Separate declarators run left to right, so the ages are fixed: a oldest, c newest.
    const auto a = get (10), b = get (11), c = get (12);
    EXPECT_TRUE (get (10) == a);   // a is now the most recently used, b the least
    const auto d = get (13);
    EXPECT_EQ (cache.size(), 3u);
    EXPECT_EQ (cache.getImagesMade(), 4);

    // These hits confirm that b was the one dropped, and their order matters: they leave a oldest,
    // then c, then d.
    EXPECT_TRUE (get (10) == a);
    EXPECT_TRUE (get (12) == c);
    EXPECT_TRUE (get (13) == d);
    EXPECT_EQ (cache.getImagesMade(), 4);

    const auto b2 = get (11);   // made again, and it pushes out a (the least recent now)
    // The test still holds b, so its pixels stay allocated and the new image cannot compare equal
    // by reusing the same address.
    EXPECT_FALSE (b2 == b);
    EXPECT_TRUE (b.isValid()) << "an image handed out stays valid after its entry is dropped";
    EXPECT_EQ (cache.getImagesMade(), 5);
    EXPECT_EQ (cache.size(), 3u);
    // 12 and 13 are still hits after b2 was made. Together with the size of 3 this shows that a
    // was dropped.
    get (12);
    get (13);
    EXPECT_EQ (cache.getImagesMade(), 5);
}

TEST (ShadowCache, SharedCacheStaysBoundedWhilePanelsResize)
{
    // A panel that grows row by row, then two panels in steady use: the cache never holds
    // more than its bound, and the panels in use keep their images.
    auto& cache = ShadowImageCache::shared();
    const auto style = PanelStyle::tinted (juce::Colour (0xff4c4c4cu));
    const auto paintPanel = [&] (float width, float height) {
        paintInto (10, 10, [&] (juce::Graphics& g) { drawPanel (g, { 0.0f, 0.0f, width, height }, style); });
    };

    // Heights run from 36 to 1688, each a new size with two shadows: 120 images requested.
    for (int rows = 1; rows <= 60; ++rows)
        paintPanel (300.0f, 8.0f + 28.0f * (float) rows);
    EXPECT_LE (cache.size(), cache.getCapacity());

    const auto made = cache.getImagesMade();
    for (int frame = 0; frame < 50; ++frame)
    {
        paintPanel (240.0f, 360.0f);
        paintPanel (480.0f, 207.0f);
    }
    // Two panels with two shadows each are made in the first frame, and the other 49 frames find
    // them. This needs room for at least 4 entries.
    EXPECT_EQ (cache.getImagesMade(), made + 4);
    EXPECT_LE (cache.size(), cache.getCapacity());
}
} // namespace
