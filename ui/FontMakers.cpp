/*
 * Builds fonts over the embedded typefaces: each named maker passes its typeface, family name and
 * style to makeEmbeddedFont. The name and style matter only when the typeface is null.
 */
#include "ui/FontMakers.h"

#include "ui/EmbeddedTypefaces.h"

namespace
{
const juce::String& montserratFamilyName()
{
    static const juce::String name { "Montserrat" };
    return name;
}
} // namespace

juce::Font makeEmbeddedFont (const juce::Typeface::Ptr& typeface, const juce::String& familyName,
                             int styleFlags, float height)
{
    if (typeface == nullptr)
        return juce::Font (familyName, height, styleFlags);

    // A font made from a typeface starts at a default height, so the height has to be set
    // afterwards.
    juce::Font font (typeface);
    font.setHeight (height);
    return font;
}

juce::Font makeMontserratFont (float height)
{
    return makeEmbeddedFont (getMontserratMediumTypeface(), montserratFamilyName(), juce::Font::plain, height);
}

juce::Font makeMontserratBoldFont (float height)
{
    return makeEmbeddedFont (getMontserratBoldTypeface(), montserratFamilyName(), juce::Font::bold, height);
}

juce::Font makeJostFont (float height)
{
    return makeEmbeddedFont (getJostBlackTypeface(), "Jost", juce::Font::plain, height);
}
