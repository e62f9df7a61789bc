#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** The fader cap: 80 x 48 pixels, shown at half size; its middle line marks
    the value on the fader's scale. */
juce::Image drawFaderCap();
} // namespace artwork
