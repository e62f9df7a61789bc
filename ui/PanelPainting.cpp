/*
 * Paints a panel from back to front: two blurred shadows, a gradient fill, two translucent bands
 * and the border. drawPanel first narrows the clip to the rounded shape, so the shadows end up
 * beneath the fill and show through it as far as its colours are translucent. The saved graphics
 * state undoes the clip on return.
 */
#include "ui/PanelPainting.h"

#include "ui/ShadowImage.h"
#include "ui/ShadowImageCache.h"

namespace
{
// The gradient runs from the band's own top to its own bottom, so both end colours are reached
// exactly at its edges. The rectangle has square corners; the clip set by drawPanel rounds them.
void fillVerticalBand (juce::Graphics& g, juce::Rectangle<float> band, float centreX, juce::Colour atTop,
                       juce::Colour atBottom)
{
    g.setGradientFill (juce::ColourGradient (atTop, centreX, band.getY(), atBottom, centreX, band.getBottom(), false));
    g.fillRect (band);
}
} // namespace

void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour colour,
                      int blurRadius, float spread, float offsetY)
{
    if (colour.getAlpha() == 0)
        return;

    const auto pad = shadowImagePadding (blurRadius);
    // The shape is rounded to whole pixels and kept at 1 or more, so a negative spread larger than
    // the area can't ask for an empty image. A width of 200 with a spread of 8 gives 216.
    const auto width = juce::jmax (1, juce::roundToInt (juce::jmax (0.0f, area.getWidth() + 2.0f * spread)));
    const auto height = juce::jmax (1, juce::roundToInt (juce::jmax (0.0f, area.getHeight() + 2.0f * spread)));
    const auto image = getCachedShadowImage (width, height, cornerRadius, colour, blurRadius);

    if (! image.isValid() || g.isClipEmpty())
        return;

    // The padding is taken off after rounding, so that the shape inside the image, not the image's
    // corner, lands at the grown area. With an area at x 20 and a spread of 8 the shape starts at
    // 12 and the image at 12 - pad.
    const auto x = juce::roundToInt (area.getX() - spread) - pad;
    const auto y = juce::roundToInt (area.getY() - spread + offsetY) - pad;

    // The image holds the shadow's colour at its coverage (premultiplied), so drawing it
    // as it is fills its alpha with the opaque colour; it costs a quarter of a masked fill
    // through the panel's clip path, and no caller's brush can tint it.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.drawImageAt (image, x, y, false);
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelStyle& style)
{
    juce::Path shape;
    shape.addRoundedRectangle (area, style.cornerRadius);

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (shape);

    drawPanelShadow (g, area, style.cornerRadius, style.shadow1Colour, style.shadow1Radius, style.shadow1Spread,
                     style.shadow1OffsetY);
    drawPanelShadow (g, area, style.cornerRadius, style.shadow2Colour, style.shadow2Radius, style.shadow2Spread,
                     style.shadow2OffsetY);

    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    g.setGradientFill (juce::ColourGradient (style.fillTop, x, y, style.fillBottom, x, y + h, false));
    g.fillRoundedRectangle (area, style.cornerRadius);

    // The bands stay 1.5 px inside the area, clear of a border 1 px wide. For a height of 100 the
    // highlight covers 1.5 to 47.5 and the edge band 46.5 to 98.5, so they overlap by 1 px where
    // both are almost transparent.
    const juce::Rectangle<float> inner (x + 1.5f, y + 1.5f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f));
    const auto centreX = inner.getX() + inner.getWidth() * 0.5f;

    const auto highlightHeight = juce::jmin (inner.getHeight(), 0.46f * h);
    fillVerticalBand (g, inner.withHeight (highlightHeight), centreX, style.highlight, style.highlight.withAlpha (0.0f));

    const auto edgeHeight = juce::jmin (inner.getHeight(), 0.52f * h);
    const auto edgeTop = inner.getY() + inner.getHeight() - edgeHeight;
    fillVerticalBand (g, inner.withY (edgeTop).withHeight (edgeHeight), centreX, style.edge.withAlpha (0.0f), style.edge);

    g.setColour (style.border);
    // The half-pixel inset keeps a stroke of width 1 within the area; centred on the edge itself,
    // its outer half would be clipped away.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f),
                            style.cornerRadius, style.borderWidth);
}
