#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

/** Paints `component` and its children into a new ARGB image, transparent where nothing
    is drawn (no window needed). `scale` renders at that many pixels per point; with
    `withOwnAlpha` the component's own alpha is applied as on screen. */
juce::Image renderComponent (juce::Component& component, float scale = 1.0f, bool withOwnAlpha = false);

/** The same, drawn over an opaque backdrop: what the widget looks like on that colour. */
juce::Image renderOver (juce::Component& component, juce::Colour backdrop, float scale = 1.0f,
                        bool withOwnAlpha = false);

juce::Colour pixelAt (const juce::Image& image, int x, int y);

/** The largest difference of any channel, alpha included (0..255). */
int colourDistance (juce::Colour a, juce::Colour b);

/** The mean of every channel over an area (premultiplied images are unpremultiplied). */
juce::Colour averageColour (const juce::Image& image, juce::Rectangle<int> area);

/** Pixels of the area within `tolerance` of `colour`. */
int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance);

/** gtest checks that name the pixel, the expected and the actual colour on failure. */
::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected,
                                      int tolerance = 2);

/** At least `minimumFraction` of the area's pixels lie within `tolerance` of `expected`. */
::testing::AssertionResult areaNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour expected,
                                     int tolerance = 2, double minimumFraction = 1.0);

/** Same size, and at most `allowedDifferentPixels` pixels differ by more than `tolerance`. */
::testing::AssertionResult imagesNear (const juce::Image& actual, const juce::Image& expected, int tolerance = 2,
                                       int allowedDifferentPixels = 0);

/** Writes `image` as `name`.png into the folder named by TOLV_UI_TEST_PNG_DIR when that
    is set (for looking at what a test rendered); does nothing otherwise. */
void keepForLooking (const juce::Image& image, const juce::String& name);

juce::String describeColour (juce::Colour c);
