#pragma once

#include <juce_graphics/juce_graphics.h>

/** Small drawing steps of the panel artwork, in window pixels (the caller's
    graphics context scales them to the image). */
namespace artwork::drawing
{
/** One pixel of the image, for the finest lines. */
constexpr float hairline = 0.5f;

/** Printed lettering: the text centred on `centre`, with a faint shadow. */
void drawPrintedText (juce::Graphics& g, const juce::String& text, juce::Font font, float tracking,
                      juce::Point<float> centre, juce::Colour ink);

/** Width of `text` in `font` with the given extra letter spacing. */
float textWidth (const juce::String& text, juce::Font font, float tracking);

/** An engraved line along `path`: a dark cut with a lit lower edge. */
void strokeGroove (juce::Graphics& g, const juce::Path& path, float width);

/** A well sunk into the panel: dark floor, shadowed upper rim, lit lower rim. */
void drawRecess (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, juce::Colour floor);

/** A countersunk slotted screw head. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);

/** A soft round shadow, as cast by a knob cap lit from above. */
void drawRoundShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float opacity);

/** The point at `radius` from `centre`, `degrees` clockwise from twelve o'clock. */
juce::Point<float> pointOnDial (juce::Point<float> centre, float radius, float degrees);
} // namespace artwork::drawing
