#pragma once

#include <juce_graphics/juce_graphics.h>

/** Per-corner radii of a rounded shape, given top-left, top-right, bottom-right,
    bottom-left. JUCE rounds every chosen corner alike, so a shape uses the largest
    radius on exactly the corners whose own radius is above 0. */
struct CornerRadii
{
    float topLeft = 0.0f;
    float topRight = 0.0f;
    float bottomRight = 0.0f;
    float bottomLeft = 0.0f;

    static CornerRadii all (float radius) noexcept { return { radius, radius, radius, radius }; }

    float largest() const noexcept;
    bool anyRounded() const noexcept;

    /** Each radius less `amount`, not below 0. */
    CornerRadii reducedBy (float amount) const noexcept;

    /** The outline of `area` with these corners rounded. */
    juce::Path outline (juce::Rectangle<float> area) const;
};

/** Fills `area`: a plain rectangle when no radius is above 0, else rounded. */
void fillWithCorners (juce::Graphics& g, juce::Rectangle<float> area, const CornerRadii& radii);
