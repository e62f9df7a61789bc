#pragma once

#include <juce_graphics/juce_graphics.h>

namespace EditorImages
{
/** The embedded image of a file name, decoded once per process (JUCE's image cache keeps
    it by its data); a null image when it is not embedded or does not decode. */
juce::Image decode (const juce::String& fileName);
} // namespace EditorImages
