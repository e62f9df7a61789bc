#pragma once

#include <juce_graphics/juce_graphics.h>

namespace hostkit
{
/** What the X server shows in `screenArea` (physical pixels of the default screen of
    $DISPLAY), read back from the server itself: every window stacked there, as a user
    would see it. Invalid when there is no display or the area is off the screen. */
juce::Image grabScreenArea (juce::Rectangle<int> screenArea);

/** True when every pixel of `image` has the same colour (nothing drawn yet). */
bool isUniform (const juce::Image& image);

/** Writes `image` as a PNG file; false with `error` set when it cannot. */
bool writePng (const juce::Image& image, const juce::File& file, juce::String& error);
} // namespace hostkit
