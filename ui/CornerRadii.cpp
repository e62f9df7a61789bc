/*
 * Works out one shared radius and a rounded-or-square choice per corner, from which
 * `fillWithCorners` picks a plain rectangle or a path.
 */
#include "ui/CornerRadii.h"

float CornerRadii::largest() const noexcept
{
    return juce::jmax (juce::jmax (topLeft, topRight), juce::jmax (bottomRight, bottomLeft));
}

bool CornerRadii::anyRounded() const noexcept
{
    return largest() > 0.0f;
}

CornerRadii CornerRadii::reducedBy (float amount) const noexcept
{
    // Stopping at 0 makes a used-up corner square: 4 less 6 gives 0.
    const auto reduce = [amount] (float r) { return juce::jmax (0.0f, r - amount); };
    return { reduce (topLeft), reduce (topRight), reduce (bottomRight), reduce (bottomLeft) };
}

juce::Path CornerRadii::outline (juce::Rectangle<float> area) const
{
    const auto size = largest();
    juce::Path path;
    // Radii of 8, 0, 0, 4 round both left corners by 8. JUCE takes the bottom-left flag before the
    // bottom-right, unlike the struct's order.
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), size, size,
                              topLeft > 0.0f, topRight > 0.0f, bottomLeft > 0.0f, bottomRight > 0.0f);
    return path;
}

void fillWithCorners (juce::Graphics& g, juce::Rectangle<float> area, const CornerRadii& radii)
{
    if (! radii.anyRounded())
        g.fillRect (area);
    else
        g.fillPath (radii.outline (area));
}
