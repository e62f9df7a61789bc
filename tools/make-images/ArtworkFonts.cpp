/*
 * Reads three font files into typefaces and hands out fonts of a requested height from them.
 * Loading is all or nothing: the accessors rely on a set that load has returned, in which no
 * typeface is null.
 */
#include "ArtworkFonts.h"

namespace artwork
{
namespace
{
juce::Typeface::Ptr loadTypeface (const juce::File& file, juce::String& error)
{
    juce::MemoryBlock data;

    // An empty file counts as unreadable, so the typeface is never created from zero bytes.
    if (! file.loadFileAsData (data) || data.isEmpty())
    {
        error = "cannot read " + file.getFullPathName();
        return nullptr;
    }

    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

    if (typeface == nullptr)
        error = file.getFullPathName() + " is not a usable font";

    // May be null; `error` is then already set, and load only has to pass the failure on.
    return typeface;
}

juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
{
    juce::Font font (typeface);
    font.setHeight (height);
    return font;
}
} // namespace

std::optional<ArtworkFonts> ArtworkFonts::load (const juce::File& fontFolder, juce::String& error)
{
    ArtworkFonts fonts;

    // Pairs the address of each member with its file name, so one loop body fills them all. The
    // first failure ends the loop, and `error` names that file.
    for (auto [member, fileName] : { std::pair { &fonts.jostBlack, "JostBlack.ttf" },
                                     std::pair { &fonts.montserratBold, "MontserratBold.ttf" },
                                     std::pair { &fonts.montserratMedium, "MontserratMedium.ttf" } })
    {
        *member = loadTypeface (fontFolder.getChildFile (fileName), error);

        if (*member == nullptr)
            return std::nullopt;
    }

    return fonts;
}

juce::Font ArtworkFonts::logo (float height) const { return makeFont (jostBlack, height); }
juce::Font ArtworkFonts::label (float height) const { return makeFont (montserratBold, height); }
juce::Font ArtworkFonts::scale (float height) const { return makeFont (montserratMedium, height); }
} // namespace artwork
