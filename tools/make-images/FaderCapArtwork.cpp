/*
 * Paints a fader cap onto a transparent image in three layers: shadow, shaded body, index line.
 * All three take their position from one body rectangle, so moving or resizing it carries the
 * whole drawing along. The layers must be painted in that order, since each covers part of the one
 * before.
 */
#include "FaderCapArtwork.h"

namespace artwork
{
namespace
{
using juce::Colour;
namespace Colours = juce::Colours;
using juce::Graphics;
using juce::Rectangle;

constexpr int capWidth = 80;
constexpr int capHeight = 48;
// Leaves 4 pixels free at the sides, 3 above and 5 below; the shadow falls 2 pixels downwards and
// needs the larger margin there.
const Rectangle<float> body (4.0f, 3.0f, 72.0f, 40.0f);
constexpr float cornerRadius = 7.0f;

void drawShadow (Graphics& g)
{
    juce::Path outline;
    outline.addRoundedRectangle (body, cornerRadius);
    juce::DropShadow (Colours::black.withAlpha (0.7f), 4, { 0, 2 }).drawForPath (g, outline);
}

void drawBody (Graphics& g)
{
    juce::ColourGradient shade = juce::ColourGradient::vertical (Colour (0xff6e7075), body.getY(),
                                                                 Colour (0xff1f2023), body.getBottom());
    // Two stops close together make a quick change of shade across the middle, where the index
    // line will lie.
    shade.addColour (0.48, Colour (0xff3c3e42));
    shade.addColour (0.52, Colour (0xff323437));
    g.setGradientFill (shade);
    g.fillRoundedRectangle (body, cornerRadius);

    // Grip grooves above and below the middle line.
    for (const auto offset : { -13.0f, -9.0f, -5.0f, 5.0f, 9.0f, 13.0f })
    {
        // The body's centre is at y = 23, so the grooves lie at 10, 14, 18, 28, 32 and 36. Each is
        // a dark strip with a faint light one along its lower edge.
        const auto y = body.getCentreY() + offset;
        g.setColour (Colours::black.withAlpha (0.45f));
        g.fillRect (body.getX() + 6.0f, y - 1.0f, body.getWidth() - 12.0f, 1.5f);
        g.setColour (Colours::white.withAlpha (0.1f));
        g.fillRect (body.getX() + 6.0f, y + 0.5f, body.getWidth() - 12.0f, 1.0f);
    }

    g.setColour (Colours::white.withAlpha (0.3f));
    // The corner radius changes by the same amount as the rectangle, which keeps both outlines
    // parallel to the body's edge.
    g.drawRoundedRectangle (body.reduced (0.75f), cornerRadius - 0.75f, 1.0f);
    g.setColour (Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (body.expanded (0.25f), cornerRadius + 0.25f, 1.0f);
}

void drawIndexLine (Graphics& g)
{
    const auto y = body.getCentreY();
    g.setColour (Colours::black.withAlpha (0.6f));
    // The dark strip is 5 pixels high and the light one 3, so a dark rim of 1 pixel remains above
    // and below.
    g.fillRect (body.getX() + 1.5f, y - 2.5f, body.getWidth() - 3.0f, 5.0f);
    g.setColour (Colour (0xfff2f0e9));
    g.fillRect (body.getX() + 1.5f, y - 1.5f, body.getWidth() - 3.0f, 3.0f);
}
} // namespace

juce::Image drawFaderCap()
{
    juce::Image image (juce::Image::ARGB, capWidth, capHeight, true);
    Graphics g (image);
    drawShadow (g);
    drawBody (g);
    drawIndexLine (g);
    return image;
}
} // namespace artwork
