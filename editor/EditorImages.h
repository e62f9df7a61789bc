#pragma once

#include <juce_graphics/juce_graphics.h>

namespace EditorImages
{
/** The embedded image of a file name ("TOLV_BG.png"), decoded once per process; a null
    image when it is not embedded or does not decode. Message thread only. */
juce::Image decode (const juce::String& fileName);
} // namespace EditorImages
