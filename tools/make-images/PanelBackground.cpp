/*
 * Renders the whole static panel: surfaces, lettering, scales, and the recesses in which the
 * controls sit. The drawing helpers share one Graphics object and work in the layout's window
 * units, which a transform scales up to image pixels. Positions come mostly from the layout
 * header, so scales and wells follow when it changes. The accent picks the colours of the logo,
 * the header line and the main scale marks, and a glow of zero selects the neutral ones. Order
 * matters throughout, because later layers cover earlier ones.
 */
#include "PanelBackground.h"

#include "BrushedTexture.h"
#include "PanelDrawing.h"
#include "PanelLayout.h"

namespace artwork
{
namespace
{
using namespace layout;
using namespace drawing;
using juce::Colour;
namespace Colours = juce::Colours;
using juce::Graphics;
using juce::Path;
using juce::Point;
using juce::Rectangle;

const Colour panelTop (0xff242528);
const Colour panelBottom (0xff1b1c1e);
const Colour headerTop (0xff17181a);
const Colour headerBottom (0xff111214);
const Colour ink (0xffb9b7ae);    // printed names
const Colour dimInk (0xff85847e); // scales and section titles
const Colour wellFloor (0xff0f1011);

// The two fills meet at the header height and together cover the window with opaque colour, which
// the grain applied next expects.
void fillPanel (Graphics& g)
{
    g.setGradientFill (juce::ColourGradient::vertical (panelTop, headerHeight, panelBottom, windowHeight));
    g.fillRect (0.0f, headerHeight, windowWidth, windowHeight - headerHeight);
    g.setGradientFill (juce::ColourGradient::vertical (headerTop, 0.0f, headerBottom, headerHeight));
    g.fillRect (0.0f, 0.0f, windowWidth, headerHeight);
}

/** The accent colour lights the panel softly from behind the logo. */
void drawAccentGlow (Graphics& g, const PanelAccent& accent)
{
    if (accent.glow <= 0.0f)
        return;

    // The glow is centred on the header's lower edge. At full strength its alpha falls from 0.11
    // to 0.03 after 279 units (0.45 of 620) and reaches zero at 620; the header itself isn't
    // tinted.
    const Point<float> centre (96.0f, headerHeight);
    juce::ColourGradient glow (accent.colour.withAlpha (0.11f * accent.glow), centre,
                               accent.colour.withAlpha (0.0f), centre.translated (620.0f, 0.0f), true);
    glow.addColour (0.45, accent.colour.withAlpha (0.03f * accent.glow));
    g.setGradientFill (glow);
    g.fillRect (0.0f, headerHeight, windowWidth, windowHeight - headerHeight);
}

void drawVignette (Graphics& g)
{
    const Point<float> centre (windowWidth * 0.5f, windowHeight * 0.45f);
    // The gradient's radius is the distance from the centre to a bottom corner. As the centre lies
    // above the middle, the bottom corners reach the full 0.3 and the top ones stay a little
    // lighter.
    juce::ColourGradient vignette (Colours::transparentBlack, centre, Colours::black.withAlpha (0.3f),
                                   Point<float> (0.0f, windowHeight), true);
    vignette.addColour (0.6, Colours::transparentBlack);
    g.setGradientFill (vignette);
    g.fillRect (0.0f, 0.0f, windowWidth, windowHeight);
}

void drawHeaderEdges (Graphics& g, const PanelAccent& accent)
{
    g.setColour (Colours::white.withAlpha (0.05f));
    g.fillRect (0.0f, 0.0f, windowWidth, hairline);

    g.setGradientFill (juce::ColourGradient::vertical (Colours::black.withAlpha (0.45f), headerHeight,
                                                       Colours::transparentBlack, headerHeight + 12.0f));
    g.fillRect (0.0f, headerHeight, windowWidth, 12.0f);
    g.setColour (Colour (0xff050506));
    // The dark line takes the last unit of the header, and the accent line goes directly above it,
    // at headerHeight - 2.
    g.fillRect (0.0f, headerHeight - 1.0f, windowWidth, 1.0f);

    const auto lineAlpha = accent.glow > 0.0f ? 0.9f : 0.28f;
    const auto y = headerHeight - 2.0f;
    // Both ends are transparent, and the stops below hold full strength from 18% to 82% of the
    // width. The line is much fainter on the neutral panel.
    juce::ColourGradient line (accent.colour.withAlpha (0.0f), 0.0f, y, accent.colour.withAlpha (0.0f), windowWidth, y, false);
    line.addColour (0.18, accent.colour.withAlpha (lineAlpha));
    line.addColour (0.82, accent.colour.withAlpha (lineAlpha));
    g.setGradientFill (line);
    g.fillRect (0.0f, y, windowWidth, 1.0f);
}

void drawLogo (Graphics& g, const PanelAccent& accent, const ArtworkFonts& fonts)
{
    const auto centre = logoArea.getCentre();
    const auto logoInk = accent.glow > 0.0f ? accent.colour.interpolatedWith (Colours::white, 0.12f)
                                            : Colour (0xfff2f0e9);
    drawPrintedText (g, "TOLV", fonts.logo (40.0f), 0.06f, centre.translated (0.0f, -5.0f), logoInk);
    drawPrintedText (g, "STEREO LEVELLER", fonts.label (6.5f), 0.32f, centre.translated (0.0f, 17.0f), dimInk);
}

void drawTopBarBezels (Graphics& g)
{
    // Bounds and corner radius grow by the same 2 units, so the bezel keeps an even width round
    // the corners.
    for (const auto& group : topBarGroups)
        drawRecess (g, group.expanded (2.0f), topBarCornerRadius + 2.0f, Colour (0xff09090a));
}

void drawSection (Graphics& g, const Section& section, const ArtworkFonts& fonts)
{
    const auto area = section.bounds;
    g.setColour (Colours::black.withAlpha (0.1f));
    g.fillRoundedRectangle (area, sectionCornerRadius);

    const auto font = fonts.label (8.0f);
    constexpr auto tracking = 0.3f;
    // Measured with the same font and tracking that print the title below; otherwise the gap in
    // the outline wouldn't fit the text.
    const auto titleWidth = textWidth (section.title, font, tracking);
    const auto titleCentre = Point<float> (area.getCentreX(), area.getY());

    Path outline;
    outline.addRoundedRectangle (area, sectionCornerRadius);
    Path clip;
    clip.addRectangle (0.0f, 0.0f, windowWidth, windowHeight);
    clip.addRectangle (Rectangle<float> (titleWidth + 14.0f, 12.0f).withCentre (titleCentre));
    // With the even-odd rule the title's box, lying inside the window's rectangle, becomes a hole
    // in the clip. A title 40 units wide leaves a gap of 54, which is 7 spare on each side.
    clip.setUsingNonZeroWinding (false);

    g.saveState();
    g.reduceClipRegion (clip);
    strokeGroove (g, outline, 1.0f);
    // The clip has to be lifted before the title is printed, since the title lies exactly in the
    // hole.
    g.restoreState();

    drawPrintedText (g, section.title, font, tracking, titleCentre, dimInk);
}

/** The scale around a knob: ticks over the whole sweep, the ends and the
    middle longer and in the accent colour, and the knob's name below. */
void drawKnobScale (Graphics& g, const KnobPlace& knob, float bodyRadius, const PanelAccent& accent,
                    const ArtworkFonts& fonts, float labelSize)
{
    constexpr int ticks = 11;
    // The ticks start 3.5 units outside the cap and the dark seat ends at 1.5, so the seat, though
    // painted later, doesn't cover them.
    const auto inner = bodyRadius + 3.5f;
    const auto outer = knob.radius - 3.0f;
    const auto majorInk = accent.glow > 0.0f ? accent.colour : ink;

    for (int i = 0; i < ticks; ++i)
    {
        // Tick 0 stands at minus the sweep, tick 5 at twelve o'clock and tick 10 at plus the
        // sweep. The number of ticks must be odd for one to fall in the middle.
        const auto degrees = -knobSweepDegrees + 2.0f * knobSweepDegrees * (float) i / (float) (ticks - 1);
        const auto major = i == 0 || i == ticks / 2 || i == ticks - 1;
        const auto from = pointOnDial (knob.centre, inner, degrees);
        const auto to = pointOnDial (knob.centre, major ? outer + 1.5f : outer - 1.0f, degrees);

        g.setColour (Colours::black.withAlpha (0.6f));
        // A dark copy slightly lower goes down first, so that the tick painted over it looks
        // engraved.
        g.drawLine ({ from.translated (0.0f, hairline * 2.0f), to.translated (0.0f, hairline * 2.0f) }, major ? 2.0f : 1.2f);
        g.setColour (major ? majorInk : dimInk);
        g.drawLine ({ from, to }, major ? 2.0f : 1.2f);
    }

    const auto seat = Rectangle<float> ((bodyRadius + 1.5f) * 2.0f, (bodyRadius + 1.5f) * 2.0f).withCentre (knob.centre);
    g.setColour (Colour (0xff0a0a0b).withAlpha (0.85f));
    g.fillEllipse (seat);
    g.setColour (Colours::white.withAlpha (0.08f));
    g.drawEllipse (seat.translated (0.0f, hairline * 2.0f).expanded (hairline), hairline * 2.0f);
    // Size, offset and blur follow the body radius, so large and small knobs cast shadows of the
    // same shape.
    drawRoundShadow (g, knob.centre.translated (0.0f, bodyRadius * 0.09f), bodyRadius, bodyRadius * 0.18f, 0.55f);

    const auto labelY = knob.centre.y + knob.radius + labelSize * 0.9f;
    drawPrintedText (g, knob.label, fonts.label (labelSize), 0.18f, { knob.centre.x, labelY }, ink);
}

void drawFaderSlot (Graphics& g, float centreX)
{
    // The slot runs 6 units past the travel at both ends.
    const Rectangle<float> slot (centreX - 3.0f, faderTravelTop - 6.0f, 6.0f, faderTravelBottom - faderTravelTop + 12.0f);
    drawRecess (g, slot, 3.0f, Colour (0xff050506));
    g.setColour (Colours::white.withAlpha (0.05f));
    // Of the reduced rectangle only the vertical extent survives; width and x are replaced to give
    // a hairline down the middle of the slot.
    g.fillRect (slot.reduced (2.5f, 4.0f).withWidth (hairline).withX (centreX - hairline * 0.5f));
}

/** Ticks to the left of each fader slot, where the cap never covers them. */
void drawFaderScale (Graphics& g, float centreX, const PanelAccent& accent)
{
    constexpr int ticks = 11;
    // Half the cap's width plus 2 units of clearance. The ticks share this right edge, and the
    // longer ones reach further left.
    const auto right = centreX - faderCapWidth * 0.5f - 2.0f;
    const auto majorInk = accent.glow > 0.0f ? accent.colour : ink;

    for (int i = 0; i < ticks; ++i)
    {
        // Tick 0 is at the top of the travel and tick 10 at the bottom; a travel of 100 units puts
        // them 10 apart.
        const auto y = faderTravelTop + (faderTravelBottom - faderTravelTop) * (float) i / (float) (ticks - 1);
        const auto major = i == 0 || i == ticks / 2 || i == ticks - 1;
        const auto length = major ? 6.0f : 3.5f;
        g.setColour (Colours::black.withAlpha (0.6f));
        g.fillRect (right - length, y - 0.5f + hairline * 2.0f, length, 1.0f);
        g.setColour (major ? majorInk : dimInk);
        g.fillRect (right - length, y - 0.5f, length, 1.0f);
    }
}

void drawStyleButtonBezels (Graphics& g)
{
    for (int i = 0; i < styleButtons; ++i)
        drawRecess (g, firstStyleButton.translated (0.0f, styleButtonPitch * (float) i).expanded (2.0f), 8.0f,
                    Colour (0xff0b0b0c));
}

// Rows count downwards from 0 at the top for both meters. Half a cell is added to reach the middle
// of the segment.
float meterRowCentre (const Rectangle<float>& meter, int row)
{
    return meter.getY() + meterStackTop + (float) row * meterPitch + meterCell * 0.5f;
}

/** Scale marks outside a meter's well: `marks` pairs a segment row with its
    legend, which is aligned towards the meter. */
void drawMeterScale (Graphics& g, const Rectangle<float>& meter, bool onLeft,
                     std::initializer_list<std::pair<int, const char*>> marks, const ArtworkFonts& fonts)
{
    constexpr auto tickLength = 3.0f;
    constexpr auto tracking = 0.02f;
    const auto font = fonts.scale (7.5f);
    // The tick lies 6 units outside the meter and the legend 3 units beyond the tick, mirrored for
    // the meter on the other side.
    const auto tickX = onLeft ? meter.getX() - 6.0f - tickLength : meter.getRight() + 6.0f;
    const auto textEdge = onLeft ? tickX - 3.0f : tickX + tickLength + 3.0f;

    for (const auto& [row, legend] : marks)
    {
        const auto y = meterRowCentre (meter, row);
        // Text is placed by its centre, so half its width is needed to line up the edge that faces
        // the meter: "0.5" and "24" end at the same x on the left side.
        const auto halfWidth = textWidth (legend, font, tracking) * 0.5f;
        g.setColour (dimInk);
        g.fillRect (tickX, y - 0.5f, tickLength, 1.0f);
        drawPrintedText (g, legend, font, tracking, { onLeft ? textEdge - halfWidth : textEdge + halfWidth, y }, dimInk);
    }
}

void drawMeters (Graphics& g, const PanelAccent& accent, const ArtworkFonts& fonts)
{
    for (const auto& meter : { gainReductionMeter, outputMeter })
        drawRecess (g, meter.reduced (1.5f, 0.0f).expanded (0.0f, 3.0f), 5.0f, wellFloor);

    // Gain reduction fills downwards from segment 0 at the top; the output
    // level fills upwards with its segment 0 at the bottom.
    drawMeterScale (g, gainReductionMeter, true,
                    { { 0, "0.5" }, { 2, "2" }, { 4, "4" }, { 6, "6" }, { 8, "10" }, { 10, "14" }, { 12, "18" }, { 14, "24" } },
                    fonts);
    // Rows still count from the top here, so the legend "0" marks the uppermost segment although
    // the level rises from below.
    drawMeterScale (g, outputMeter, false,
                    { { 0, "0" }, { 2, "7" }, { 4, "12" }, { 6, "18" }, { 8, "26" }, { 10, "35" }, { 12, "45" }, { 14, "65" } },
                    fonts);

    // On a lit panel 35% of the normal ink is mixed in, which mutes the accent for these small
    // labels.
    const auto labelInk = accent.glow > 0.0f ? accent.colour.interpolatedWith (ink, 0.35f) : ink;
    const auto labelY = gainReductionMeter.getBottom() + 11.0f;
    drawPrintedText (g, "GR", fonts.label (8.0f), 0.18f, { gainReductionMeter.getCentreX(), labelY }, labelInk);
    drawPrintedText (g, "OUT", fonts.label (8.0f), 0.18f, { outputMeter.getCentreX(), labelY }, labelInk);
}

void drawVent (Graphics& g, const Rectangle<float>& area)
{
    constexpr int rows = 7;
    const auto pitch = area.getHeight() / (float) rows;

    for (int i = 0; i < rows; ++i)
    {
        // Centres a slot 3 units high in its row: an area 70 high gives a pitch of 10, with 3.5
        // units above and below each slot.
        const auto slot = Rectangle<float> (area.getX(), area.getY() + pitch * (float) i + (pitch - 3.0f) * 0.5f,
                                            area.getWidth(), 3.0f);
        drawRecess (g, slot, 1.5f, Colour (0xff111213));
    }
}

void drawScrews (Graphics& g)
{
    float angle = 0.6f;

    for (const auto& screw : screws)
    {
        drawScrew (g, screw, 5.0f, angle);
        // Turns each screw by a further 1.1 from the one before, so the slots don't line up, yet
        // every variant gets the same angles.
        angle += 1.1f;
    }
}
} // namespace

juce::Image drawPanelBackground (const PanelAccent& accent, const ArtworkFonts& fonts)
{
    juce::Image image (juce::Image::ARGB, (int) (windowWidth * imageScale), (int) (windowHeight * imageScale), true);
    Graphics g (image);
    // From here on the helpers can use window units, while the image has imageScale times as many
    // pixels each way.
    g.addTransform (juce::AffineTransform::scale (imageScale));

    fillPanel (g);
    // Works on the image's pixels directly, not through the transform. It must follow the base
    // fill and precede the rest, so that lettering and scales stay free of grain. The fixed seed
    // gives every accent the same grain, so it holds still when the window fades between
    // backgrounds.
    applyBrushedTexture (image, 1.6f, 0x7015);

    drawAccentGlow (g, accent);
    drawVignette (g);
    drawHeaderEdges (g, accent);
    drawLogo (g, accent, fonts);
    drawTopBarBezels (g);

    for (const auto& section : sections)
        drawSection (g, section, fonts);

    for (const auto& knob : bigKnobs)
        drawKnobScale (g, knob, bigKnobBodyRadius, accent, fonts, 8.5f);

    for (const auto& knob : smallKnobs)
        drawKnobScale (g, knob, smallKnobBodyRadius, accent, fonts, 7.5f);

    for (const auto x : faderCentresX)
    {
        // The slot goes first; its scale stands clear to the left of it.
        drawFaderSlot (g, x);
        drawFaderScale (g, x, accent);
    }

    drawStyleButtonBezels (g);
    drawMeters (g, accent, fonts);

    for (const auto& area : ventAreas)
        drawVent (g, area);

    drawScrews (g);
    return image;
}
} // namespace artwork
