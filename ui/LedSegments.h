#pragma once

#include <array>

/** The segments of one LED meter column and how each one's brightness follows a level. */
namespace LedSegments
{
constexpr int count = 15;

using Thresholds = std::array<float, count>;
using Brightness = std::array<float, count>;

/** Glow of a segment that its level has reached a fraction `x` of the way (0..1) from the
    segment below: nothing for a barely reached segment, 0.1 to 0.92 in between; full
    brightness comes only with the threshold itself. */
float ledSegmentEase (float x) noexcept;

/** Brightness that segment `index` aims for at `levelDb`. Not inverted, the column lights
    from threshold 0 upwards as the level rises; inverted, it lights from threshold 0
    downwards as the level falls (gain reduction). Segment 0 is only ever on or off. */
float segmentTarget (float levelDb, const Thresholds& thresholdsDb, int index, bool inverted) noexcept;

/** Moves every segment's brightness towards its target for `levelDb`: 0.45 of the way
    when brightening, 0.15 when fading, snapping within 0.002 of the target. True when the
    column looks different: a segment moved by more than 0.003, or snapped onto its target
    (the last small step of a fade would otherwise leave a faint glow on screen). */
bool updateLedSegments (float levelDb, const Thresholds& thresholdsDb, Brightness& brightness, bool inverted) noexcept;
} // namespace LedSegments
