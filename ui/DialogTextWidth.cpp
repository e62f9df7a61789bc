/*
 * Lays the text out as glyphs and measures the box around the visible ones, which is 0 wide for
 * blank text.
 */
#include "ui/DialogTextWidth.h"

#include <cmath>

int measureDialogTextWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, 1.0e10f, false);

    juce::Rectangle<float> bounds;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& glyph = glyphs.getGlyph (i);
        // Outer spaces add nothing, but inner ones count because the union spans their gap.
        if (! glyph.isWhitespace())
            bounds = bounds.isEmpty() ? glyph.getBounds() : bounds.getUnion (glyph.getBounds());
    }
    return (int) std::ceil (bounds.getWidth());
}
