/*
 * Paints the recurring pieces of the panel artwork through the caller's graphics context and
 * computes points around a dial. Solid relief is built from overlapping fills and strokes, so the
 * order of the draw calls decides which edge stays visible. Text follows one path: it is laid out
 * at the origin, then either measured or moved to its centre as an outline. Nothing is kept
 * between calls, but the drawing functions leave the context's current fill changed.
 */
#include "PanelDrawing.h"

#include <cmath>

namespace artwork::drawing
{
namespace
{
// The font is taken by value, so the tracking set here stays out of the caller's copy. Tracking is
// a proportion of the font height. The baseline lies at y 0 and the text starts at x 0, which
// `centring` relies on.
juce::GlyphArrangement arrange (const juce::String& text, juce::Font font, float tracking)
{
    font.setExtraKerningFactor (tracking);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs;
}

/** Lettering is positioned by its capitals: the centre lies half a cap height above the baseline. */
juce::AffineTransform centring (const juce::GlyphArrangement& glyphs, juce::Font font, juce::Point<float> centre)
{
    // A count of -1 takes in all glyphs, and `false` leaves whitespace out of the box.
    const auto width = glyphs.getBoundingBox (0, -1, false).getWidth();
    // Capitals are taken as 0.72 of the ascent: an ascent of 10 gives 7.2, so the baseline lands
    // 3.6 below the centre.
    const auto capHeight = font.getAscent() * 0.72f;
    return juce::AffineTransform::translation (centre.x - width * 0.5f, centre.y + capHeight * 0.5f);
}
} // namespace

float textWidth (const juce::String& text, juce::Font font, float tracking)
{
    return arrange (text, font, tracking).getBoundingBox (0, -1, false).getWidth();
}

void drawPrintedText (juce::Graphics& g, const juce::String& text, juce::Font font, float tracking,
                      juce::Point<float> centre, juce::Colour ink)
{
    const auto glyphs = arrange (text, font, tracking);
    juce::Path outline;
    glyphs.createPath (outline);
    outline.applyTransform (centring (glyphs, font, centre));

    // The shadow goes first, one window pixel lower, so that the ink covers all but its lower
    // edge.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillPath (outline, juce::AffineTransform::translation (0.0f, hairline * 2.0f));
    g.setColour (ink);
    g.fillPath (outline);
}

void strokeGroove (juce::Graphics& g, const juce::Path& path, float width)
{
    // The light stroke is shifted by its full width, so under a horizontal groove it touches the
    // dark cut without overlapping it.
    g.setColour (juce::Colours::white.withAlpha (0.075f));
    g.strokePath (path, juce::PathStrokeType (width), juce::AffineTransform::translation (0.0f, width));
    g.setColour (juce::Colour (0xff050506).withAlpha (0.9f));
    g.strokePath (path, juce::PathStrokeType (width));
}

void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour floor)
{
    g.setColour (floor);
    g.fillRoundedRectangle (area, cornerRadius);

    // Light falls from above: the upper inside wall is in shadow.
    juce::Path wall;
    wall.addRoundedRectangle (area, cornerRadius);
    // The clip keeps the rectangular fill out of the rounded corners; restoring the state removes
    // it before the outline is drawn.
    g.saveState();
    g.reduceClipRegion (wall);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.6f), area.getY(),
                                                       juce::Colours::transparentBlack, area.getY() + 6.0f));
    g.fillRect (area);
    g.restoreState();

    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRoundedRectangle (area, cornerRadius, hairline * 2.0f);

    // The lower rim catches the light.
    g.saveState();
    // Only the bottom strip may show the light rim. With a bottom of 400 and a corner radius of 6,
    // the clip runs from 391 to 402.
    g.reduceClipRegion (area.withTop (area.getBottom() - cornerRadius - 1.0f).expanded (2.0f, 2.0f).toNearestInt());
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.drawRoundedRectangle (area.expanded (hairline * 2.0f), cornerRadius + hairline * 2.0f, hairline * 2.0f);
    g.restoreState();
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillEllipse (head.expanded (1.0f));

    juce::ColourGradient metal (juce::Colour (0xff8c8d90), centre.x - radius * 0.4f, centre.y - radius * 0.6f,
                                juce::Colour (0xff303134), centre.x + radius * 0.5f, centre.y + radius, true);
    g.setGradientFill (metal);
    g.fillEllipse (head);

    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawEllipse (head.reduced (hairline), hairline);

    // The angle is in radians, with 0 lying horizontal. At 0.78 of the radius the slot ends short
    // of the head's edge.
    const auto direction = juce::Point<float> (std::cos (slotAngle), std::sin (slotAngle)) * (radius * 0.78f);
    const juce::Line<float> slot (centre - direction, centre + direction);
    const juce::Point<float> down (0.0f, hairline);
    // The light line is wider and sits lower, so a thin strip of it remains below the dark slot
    // drawn over it.
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.drawLine ({ slot.getStart() + down, slot.getEnd() + down }, radius * 0.36f);
    g.setColour (juce::Colour (0xff0c0c0d));
    g.drawLine ({ slot.getStart() - down, slot.getEnd() - down }, radius * 0.3f);
}

void drawRoundShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float opacity)
{
    const auto outer = radius + spread;
    juce::ColourGradient shadow (juce::Colours::black.withAlpha (opacity), centre,
                                 juce::Colours::transparentBlack, centre.translated (outer, 0.0f), true);
    // Radius 42 with spread 8 puts this stop at 0.84: the shadow stays dense under the cap and
    // fades out over the spread. The sum of both must be above zero.
    shadow.addColour ((double) (radius / outer), juce::Colours::black.withAlpha (opacity * 0.8f));
    g.setGradientFill (shadow);
    g.fillEllipse (juce::Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (centre));
}

juce::Point<float> pointOnDial (juce::Point<float> centre, float radius, float degrees)
{
    const auto radians = juce::degreesToRadians (degrees);
    // Sine gives x and negated cosine gives y because y grows downwards: 90 degrees at radius 10
    // lands 10 to the right of the centre.
    return centre + juce::Point<float> (radius * std::sin (radians), -radius * std::cos (radians));
}
} // namespace artwork::drawing
