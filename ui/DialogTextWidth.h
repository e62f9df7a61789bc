#pragma once

#include <juce_graphics/juce_graphics.h>

/** The width of `text`'s visible glyphs on one unlimited line in `font`, rounded up:
    what the dialog headers give their brand word. */
int measureDialogTextWidth (const juce::String& text, const juce::Font& font);
