#include "ui/QelGlobalLNF.h"

QelGlobalLNF::QelGlobalLNF() : QelGlobalLNF (processTypefaces()) {}

QelGlobalLNF::QelGlobalLNF (EmbeddedTypefaces& typefaceSet) : typefaces (typefaceSet) {}

juce::Typeface::Ptr QelGlobalLNF::getTypefaceForFont (const juce::Font& font)
{
    if (auto matched = typefaces.match (font))
        return matched;

    // While any embedded typeface is missing, unnamed fonts take JUCE's own lookup.
    if (! typefaces.anyMissing())
        if (auto medium = typefaces.get (EmbeddedFont::montserratMedium))
            return medium;

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}
