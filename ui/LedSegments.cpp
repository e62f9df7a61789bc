/*
 * Turns a level into a target brightness for each LED of a column and moves the current
 * brightnesses towards those targets. updateLedSegments asks segmentTarget for each LED, which
 * uses ledSegmentEase for the one the level is partway to. No state is kept here: the caller owns
 * the brightness array and passes it in again on every tick.
 */
#include "ui/LedSegments.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float riseRate = 0.45f;
constexpr float fallRate = 0.15f;
constexpr float snapDistance = 0.002f;
constexpr float visibleStep = 0.003f;
constexpr float smallestSpanDb = 0.001f;

float clamp01 (float x) noexcept { return std::clamp (x, 0.0f, 1.0f); }
} // namespace

namespace LedSegments
{
float ledSegmentEase (float x) noexcept
{
    x = clamp01 (x);
    const auto s = x * x * (3.0f - 2.0f * x);
    if (s < 0.08f)
        return 0.0f;
    // Halfway, x = 0.5 gives s = 0.5 and a glow of about 0.47. Below x of about 0.17 the segment
    // stays dark.
    return std::clamp ((s - 0.08f) / 0.92f * 0.82f + 0.1f, 0.0f, 0.92f);
}

// Thresholds must rise with the index, or fall with it when inverted. Inverted with thresholds -1
// and -2, a level of -1.5 lights segment 0 fully and segment 1 at about 0.47. A level that is not
// a number gives 0.
float segmentTarget (float levelDb, const Thresholds& t, int i, bool inverted) noexcept
{
    const auto at = t[(size_t) i];
    if (inverted ? at >= levelDb : levelDb >= at)
        return 1.0f;
    if (i == 0)
        return 0.0f;

    const auto below = t[(size_t) i - 1];
    if (! inverted && below < levelDb && levelDb < at)
        return ledSegmentEase ((levelDb - below) / std::max (at - below, smallestSpanDb));
    if (inverted && below > levelDb && levelDb > at)
        return ledSegmentEase ((below - levelDb) / std::max (below - at, smallestSpanDb));
    return 0.0f;
}

bool updateLedSegments (float levelDb, const Thresholds& thresholdsDb, Brightness& brightness, bool inverted) noexcept
{
    bool changed = false;
    for (int i = 0; i < count; ++i)
    {
        const auto target = segmentTarget (levelDb, thresholdsDb, i, inverted);
        const auto before = brightness[(size_t) i];
        // The rates apply per call: a segment going from 0 to 1 passes 0.45 and then 0.6975.
        auto next = before + (target - before) * (target > before ? riseRate : fallRate);
        const bool snapped = std::abs (next - target) < snapDistance;
        if (snapped)
            next = target;

        next = clamp01 (next);
        brightness[(size_t) i] = next;
        if (std::abs (next - before) > visibleStep || (snapped && next != before))
            changed = true;
    }
    return changed;
}
} // namespace LedSegments
