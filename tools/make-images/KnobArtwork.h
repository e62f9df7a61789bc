#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** A knob cap seen from above, drawn as one still frame that the window
    rotates about its centre. Everything but the pointer is round, so the cap
    looks the same lit from above at any angle; the pointer stands at twelve
    o'clock, the middle of the knob's sweep. */
struct KnobStyle
{
    int size;                 // square image, in pixels
    float bodyFraction;       // cap radius as a fraction of half the size
    float faceFraction;       // top face radius as a fraction of the cap radius
    juce::Colour skirt;       // the gripped side of the cap
    juce::Colour faceCentre;  // top face, middle
    juce::Colour faceRim;     // top face, edge
    juce::Colour pointer;
    juce::Colour pointerEdge; // a thin outline that keeps the pointer readable
    int gripRidges;
};

juce::Image drawKnob (const KnobStyle& style);

/** The main knobs: 224 x 224 pixels, shown at half size. */
KnobStyle blueKnobStyle();
/** The small knobs of the character section and the info panel: 128 x 128. */
KnobStyle whiteKnobStyle();
/** A black knob in the small size. */
KnobStyle blackKnobStyle();
} // namespace artwork
