#pragma once

/** Keeps a sensitivity-scaled drag continuous when the sensitivity changes mid-drag.

    JUCE computes such a drag from the press alone: the proportion at the press plus the
    distance from the press point divided by the current sensitivity. A new sensitivity
    would apply to the whole distance and make the value jump. The anchor adds a shift
    to the distance JUCE is shown, chosen at each change so that the formula gives the
    proportion the slider has at that moment; later movement then counts from there. */
class DragAnchor
{
public:
    /** A new drag from `proportionAtPress` (0..1 of the slider's length). */
    void begin (double proportionAtPress) noexcept
    {
        pressProportion = proportionAtPress;
        shift = 0.0;
        lastDistance = 0.0;
    }

    /** Notes the distance (in pixels along the drag, unshifted) of the latest drag event
        and returns the distance to show JUCE. */
    double shifted (double distance) noexcept
    {
        lastDistance = distance;
        return distance + shift;
    }

    /** Re-anchors at the slider's current proportion for a new sensitivity in pixels. */
    void reanchor (double currentProportion, int pixelsForFullRange) noexcept
    {
        shift = (double) pixelsForFullRange * (currentProportion - pressProportion) - lastDistance;
    }

private:
    double pressProportion = 0.0;
    double shift = 0.0;
    double lastDistance = 0.0;
};
