/*
 * Draws a round knob cap, seen from above, from a style that holds its proportions and colours.
 * The image size and body fraction give one centre and one radius, and the helpers scale their
 * details from these. They paint from the bottom up: contact shadow, ridged skirt, face, pointer.
 * The three style functions take the body fraction from the panel layout, so cap and printed scale
 * stay in proportion.
 */
#include "KnobArtwork.h"

#include "PanelLayout.h"

#include <cmath>

namespace artwork
{
namespace
{
using juce::Colour;
namespace Colours = juce::Colours;
using juce::Graphics;
using juce::Point;
using juce::Rectangle;

Rectangle<float> circle (Point<float> centre, float radius)
{
    return Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}

/** A faint dark ring just outside the cap: where it meets the panel. */
void drawContactShadow (Graphics& g, Point<float> centre, float radius)
{
    const auto outer = radius * 1.06f;
    juce::ColourGradient shadow (Colours::black.withAlpha (0.5f), centre, Colours::transparentBlack,
                                 centre.translated (outer, 0.0f), true);
    // Holds the darkness up to 0.98 / 1.06, about 92% of the gradient, so that it fades only
    // around the cap's rim. The cap hides the rest.
    shadow.addColour ((double) (radius * 0.98f / outer), Colours::black.withAlpha (0.5f));
    g.setGradientFill (shadow);
    g.fillEllipse (circle (centre, outer));
}

void drawSkirt (Graphics& g, const KnobStyle& style, Point<float> centre, float radius)
{
    juce::ColourGradient side (style.skirt.brighter (0.25f), centre, style.skirt.darker (0.35f),
                               centre.translated (radius, 0.0f), true);
    // This stop sits where the face will end, so the face fraction must lie between 0 and 1.
    side.addColour (style.faceFraction, style.skirt.brighter (0.1f));
    g.setGradientFill (side);
    g.fillEllipse (circle (centre, radius));

    // Grip ridges: alternate lit and shaded flutes around the side.
    const auto inner = radius * (style.faceFraction + 0.03f);
    // A dark ridge takes 30% of its share of the circumference; 72 ridges stand 5 degrees apart.
    const auto ridgeWidth = juce::MathConstants<float>::twoPi * radius / (float) style.gripRidges * 0.3f;

    for (int i = 0; i < style.gripRidges; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) style.gripRidges;
        // Angle 0 points straight up and angles grow clockwise, because y runs downwards.
        const Point<float> direction (std::sin (angle), -std::cos (angle));
        const juce::Line<float> ridge (centre + direction * inner, centre + direction * (radius * 0.985f));
        g.setColour (Colours::black.withAlpha (0.32f));
        g.drawLine (ridge, ridgeWidth);
        // At right angles to the ridge, one ridge width anticlockwise. The light line is 0.7
        // widths wide, so a gap of 0.15 widths stays between it and the dark one.
        const auto offset = Point<float> (direction.y, -direction.x) * ridgeWidth;
        g.setColour (Colours::white.withAlpha (0.07f));
        g.drawLine ({ ridge.getStart() + offset, ridge.getEnd() + offset }, ridgeWidth * 0.7f);
    }

    g.setColour (Colours::black.withAlpha (0.65f));
    g.drawEllipse (circle (centre, radius - 0.75f), 1.5f);
}

void drawFace (Graphics& g, const KnobStyle& style, Point<float> centre, float radius)
{
    const auto face = radius * style.faceFraction;

    // The step down from the face to the skirt.
    g.setColour (Colours::black.withAlpha (0.45f));
    // The ring covers 0.005 to 0.045 radii outside the face and so darkens the inner ends of the
    // ridges, which start at 0.03.
    g.drawEllipse (circle (centre, face + radius * 0.025f), radius * 0.04f);

    juce::ColourGradient dome (style.faceCentre, centre, style.faceRim, centre.translated (face, 0.0f), true);
    // At 70% of the way out the colour has moved only 45% towards the rim, so the darker part
    // gathers near the edge.
    dome.addColour (0.7, style.faceCentre.interpolatedWith (style.faceRim, 0.45f));
    g.setGradientFill (dome);
    g.fillEllipse (circle (centre, face));

    g.setColour (Colours::white.withAlpha (0.22f));
    g.drawEllipse (circle (centre, face - 0.75f), 1.2f);
}

/** The pointer runs from the skirt's edge to about half the face, leaving the
    middle free for the value that the knob shows while it is turned. */
void drawPointer (Graphics& g, const KnobStyle& style, Point<float> centre, float radius)
{
    const auto width = radius * 0.085f;
    const juce::Line<float> pointer (centre.translated (0.0f, -radius * 0.93f), centre.translated (0.0f, -radius * 0.5f));
    juce::Path stroke;
    stroke.addLineSegment (pointer, 0.0f);
    juce::Path shape;
    // Turns the line into a closed outline with round ends, so the same shape can be both edged
    // and filled.
    juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (shape, stroke);

    g.setColour (style.pointerEdge);
    // This stroke straddles the outline, and the fill then covers its inner half. About 0.0175
    // radii of edge remain visible, which is why the edge comes first.
    g.strokePath (shape, juce::PathStrokeType (radius * 0.035f));
    g.setColour (style.pointer);
    g.fillPath (shape);
}
} // namespace

juce::Image drawKnob (const KnobStyle& style)
{
    juce::Image image (juce::Image::ARGB, style.size, style.size, true);
    Graphics g (image);
    const auto half = (float) style.size * 0.5f;
    const Point<float> centre (half, half);
    // The contact shadow reaches 1.06 radii, so a body fraction above about 0.94 would have it cut
    // off by the image border.
    const auto radius = half * style.bodyFraction;

    drawContactShadow (g, centre, radius);
    drawSkirt (g, style, centre, radius);
    drawFace (g, style, centre, radius);
    drawPointer (g, style, centre, radius);
    return image;
}

KnobStyle blueKnobStyle()
{
    // The values are positional and must follow the order of the members in KnobStyle. The ratio
    // makes the cap match the layout's body radius when the whole image is shown across the knob's
    // full diameter.
    return { 224, layout::bigKnobBodyRadius / layout::bigKnobRadius, 0.8f, Colour (0xff10202f), Colour (0xff2f6ea3), Colour (0xff143a5e),
             Colour (0xfff2f0e9), Colours::black.withAlpha (0.55f), 72 };
}

KnobStyle whiteKnobStyle()
{
    return { 128, layout::smallKnobBodyRadius / layout::smallKnobRadius, 0.78f, Colour (0xffb9bab8), Colour (0xfff4f3ef), Colour (0xffcfcfca),
             Colour (0xff0e3a64), Colours::white.withAlpha (0.4f), 48 };
}

KnobStyle blackKnobStyle()
{
    return { 128, layout::smallKnobBodyRadius / layout::smallKnobRadius, 0.78f, Colour (0xff121213), Colour (0xff3a3b3e), Colour (0xff1a1b1d),
             Colour (0xfff2f0e9), Colours::black.withAlpha (0.6f), 48 };
}
} // namespace artwork
