#pragma once

#include "ui/EmbeddedTypefaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the toolkit's look-and-feels: fonts that name an embedded family get
    the embedded typeface, and every other font (JUCE's default sans-serif included)
    is drawn in Montserrat Medium while all embedded typefaces are there.

    JUCE asks only the default look-and-feel for typefaces, so a window installs one of
    these as the default while it exists (`ScopedGlobalLookAndFeel`). */
class QelGlobalLNF : public juce::LookAndFeel_V4
{
public:
    QelGlobalLNF();

    /** Resolves from a typeface set of the caller's own instead of the process's. */
    explicit QelGlobalLNF (EmbeddedTypefaces& typefaceSet);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

private:
    EmbeddedTypefaces& typefaces;
};
