#pragma once

#include "ArtworkFonts.h"
#include "PanelAccent.h"

namespace artwork
{
/** The window's background at twice the window size: the dark panel with the
    logo, the bezels of the top bar, the engraved sections, the scales around
    the knobs and faders, the meter wells and the names of the controls whose
    widgets draw no name of their own. */
juce::Image drawPanelBackground (const PanelAccent& accent, const ArtworkFonts& fonts);
} // namespace artwork
