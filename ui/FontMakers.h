#pragma once

#include <juce_graphics/juce_graphics.h>

/** The toolkit's text font (sliders, buttons, dialogs, labels): Montserrat Medium. */
juce::Font makeMontserratFont (float height);

/** Montserrat Bold, made from the Bold typeface itself: a style change on a font that
    carries a typeface would drop the typeface. */
juce::Font makeMontserratBoldFont (float height);

/** Jost Black. */
juce::Font makeJostFont (float height);

/** A font of the given height over the typeface; without one (the file could not be
    loaded), a font that carries only the family name and the style flags. */
juce::Font makeEmbeddedFont (const juce::Typeface::Ptr& typeface, const juce::String& familyName,
                             int styleFlags, float height);
