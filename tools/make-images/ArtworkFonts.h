#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace artwork
{
/** The product's own typefaces, read from the font files that are embedded in
    the plug-in, so the panel lettering matches the widgets' text. */
struct ArtworkFonts
{
    juce::Typeface::Ptr jostBlack;
    juce::Typeface::Ptr montserratBold;
    juce::Typeface::Ptr montserratMedium;

    /** Empty with `error` set when a file is missing or is not a font. */
    static std::optional<ArtworkFonts> load (const juce::File& fontFolder, juce::String& error);

    juce::Font logo (float height) const;
    juce::Font label (float height) const;
    juce::Font scale (float height) const;
};
} // namespace artwork
