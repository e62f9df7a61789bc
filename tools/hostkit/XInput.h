#pragma once

#include <juce_graphics/juce_graphics.h>

namespace hostkit
{
/** Real input through the X server (xdotool's XTEST events), as a user's mouse and
    keyboard make it: whichever window lies under the pointer or has the focus gets it,
    through that program's own event handling. Each call waits for xdotool to finish;
    false with `error` set when it could not run. */
bool movePointerTo (juce::Point<int> screenPoint, juce::String& error);
/** A click of mouse button `button` (X's numbers: 1 left, 3 right). */
bool clickAt (juce::Point<int> screenPoint, juce::String& error, int button = 1);

/** Presses and releases `key` (xdotool's key names: "Return", "space", "ctrl+z",
    "Left"). Without a window manager, X gives keys to the window under the pointer. */
bool pressKey (const juce::String& key, juce::String& error);

/** Types `text` key by key, as pressKey presses one key. */
bool typeText (const juce::String& text, juce::String& error);
} // namespace hostkit
