// How an LED column's brightness follows a level: the ease of a partly reached segment,
// which segments light for levels on and between thresholds, and the per-tick smoothing.

#include "ui/GRLedBar.h"
#include "ui/LedSegments.h"
#include "ui/VULedBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using LedSegments::Brightness;
using LedSegments::ledSegmentEase;
using LedSegments::segmentTarget;
using LedSegments::updateLedSegments;

TEST (LedSegmentEase, GlowsOnlyOnceASegmentIsPartlyReachedAndNeverFully)
{
    const struct { float x, expected; } cases[] = {
        { -1.0f, 0.0f },     // limited to 0..1
        { 0.0f, 0.0f },
        { 0.17f, 0.0f },     // smoothstep 0.077, below 0.08: dark
        { 0.18f, 0.1049f },  // just past it: the dimmest glow, about 0.1
        { 0.5f, 0.4743f },
        { 0.625f, 0.6380f },
        { 1.0f, 0.92f },
        { 3.0f, 0.92f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ledSegmentEase (c.x), c.expected, 5.0e-4f) << "x = " << c.x;
}

/** The target of every segment, written as a string: '#' lit, '.' dark, and the one
    partial segment's target separately. */
struct Targets
{
    std::string pattern;
    int partialSegment = -1;
    float partialTarget = 0.0f;
};

// Exact float comparison works here because lit and dark are exactly 1 and 0, while a glow lies
// between about 0.1 and 0.92. A partly reached segment that is still too low to glow therefore
// counts as dark. A NaN target would fail both comparisons and show up as '~'.
Targets targetsFor (float levelDb, const LedSegments::Thresholds& thresholds, bool inverted)
{
    Targets t;
    for (int i = 0; i < LedSegments::count; ++i)
    {
        const auto target = segmentTarget (levelDb, thresholds, i, inverted);
        if (target == 1.0f)
            t.pattern += '#';
        else if (target == 0.0f)
            t.pattern += '.';
        else
        {
            // Only the last partial segment is remembered, but a second one would still put
            // another '~' in the pattern and fail the comparison.
            t.pattern += '~';
            t.partialSegment = i;
            t.partialTarget = target;
        }
    }
    return t;
}

struct TargetCase
{
    float levelDb;
    const char* pattern;   // segment 0 first
    float partialTarget;
};

void expectTargets (const std::vector<TargetCase>& cases, const LedSegments::Thresholds& thresholds, bool inverted)
{
    for (const auto& c : cases)
    {
        const auto t = targetsFor (c.levelDb, thresholds, inverted);
        EXPECT_EQ (t.pattern, c.pattern) << c.levelDb << " dB";
        // A row without '~' never has its partialTarget read, so the 0.0f there is only a filler.
        // A glow that is missing altogether is caught by the pattern.
        if (t.partialSegment >= 0)
        {
            EXPECT_NEAR (t.partialTarget, c.partialTarget, 5.0e-4f) << c.levelDb << " dB";
        }
    }
}

// A glow of 0.4743 is the ease at 0.5, so -57.5 dB lies halfway from the first threshold, -65, to
// the next, -50. Likewise 0.6380 at -4.5 dB means that 0.625 of that gap is covered.
TEST (LedSegmentTargets, OutputLevelLightsUpwardsFromEachThresholdReached)
{
    expectTargets ({
                       { -100.0f, "...............", 0.0f },
                       { -70.0f, "...............", 0.0f },   // below segment 0: it has no partial glow
                       { -65.0f, "#..............", 0.0f },   // exactly on a threshold: fully lit
                       { -57.5f, "#~.............", 0.4743f },
                       { -12.0f, "###########....", 0.0f },
                       { -4.5f, "#############~.", 0.6380f },
                       { -3.0f, "##############.", 0.0f },
                       { -0.5f, "###############", 0.0f },
                       { 6.0f, "###############", 0.0f },
                   },
                   VULedBar::thresholdsDb, false);
}

// With inverted set, a segment lights once the level has fallen to its threshold, so more negative
// values light more. At -0.75 dB the level is halfway from -0.5 to -1, which gives segment 1 the
// glow of 0.4743.
TEST (LedSegmentTargets, GainReductionLightsDownwardsAsReductionDeepens)
{
    expectTargets ({
                       { 0.0f, "...............", 0.0f },
                       { -0.25f, "...............", 0.0f },   // short of segment 0: no partial glow
                       { -0.5f, "#..............", 0.0f },
                       { -0.75f, "#~.............", 0.4743f },
                       { -3.5f, "####~..........", 0.4743f },
                       { -7.0f, "#######~.......", 0.4743f },
                       { -22.0f, "##############~", 0.4743f },
                       { -24.0f, "###############", 0.0f },
                       { -60.0f, "###############", 0.0f },
                   },
                   GRLedBar::thresholdsDb, true);
}

// Every ordered comparison with NaN is false, so a test written the other way round could light
// the whole column. Both directions are checked because they compare in opposite senses.
TEST (LedSegmentTargets, NotANumberLightsNothing)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (targetsFor (nan, VULedBar::thresholdsDb, false).pattern, "...............");
    EXPECT_EQ (targetsFor (nan, GRLedBar::thresholdsDb, true).pattern, "...............");
}

// Each tick covers 0.45 of the remaining distance, leaving 0.55^n after n ticks: 0.45 is reached
// after one, 0.6975 after two. The return value tells whether the change is big enough to show. At
// 0 dB all segments have the target 1, so they rise together.
TEST (UpdateLedSegments, BrightensByAlmostHalfPerTickAndIsFullOnTheEleventh)
{
    Brightness b {};
    for (int tick = 1; tick <= 10; ++tick)
    {
        // The tenth step (0.002) is too small to show; the snap after it shows.
        EXPECT_EQ (updateLedSegments (0.0f, VULedBar::thresholdsDb, b, false), tick <= 9) << "tick " << tick;
        EXPECT_NEAR (b[0], 1.0f - std::pow (0.55f, (float) tick), 1.0e-5f) << "tick " << tick;
        EXPECT_LT (b[14], 1.0f);
    }
    // After ten ticks 0.55^10, about 0.0025, is still missing, and this call closes it in one go.
    EXPECT_TRUE (updateLedSegments (0.0f, VULedBar::thresholdsDb, b, false)) << "the snap onto full brightness shows";
    // Exact equality matters: easing alone only creeps closer, and the column would not come to
    // rest.
    for (const auto v : b)
        EXPECT_EQ (v, 1.0f);
    EXPECT_FALSE (updateLedSegments (0.0f, VULedBar::thresholdsDb, b, false)) << "at rest nothing changes";
}

TEST (UpdateLedSegments, FadesByFifteenHundredthsOfTheDistancePerTick)
{
    Brightness b;
    b.fill (1.0f);
    EXPECT_TRUE (updateLedSegments (-100.0f, VULedBar::thresholdsDb, b, false));
    EXPECT_NEAR (b[0], 0.85f, 1.0e-6f);
    EXPECT_TRUE (updateLedSegments (-100.0f, VULedBar::thresholdsDb, b, false));
    EXPECT_NEAR (b[0], 0.7225f, 1.0e-6f);
}

// While steps go unreported, the screen may still show an older, brighter value than the stored
// one. The arrival at zero must therefore return true, or that last faint glow would stay painted.
TEST (UpdateLedSegments, TheLastStepOfAFadeIsReportedSoNoGlowStaysOnScreen)
{
    Brightness b;
    b.fill (1.0f);
    bool lastReport = false;
    int quietSteps = 0;
    // The loop stops on the tick that reaches zero, so lastReport belongs to exactly that step.
    // The limit of 200 ends a fade that never snaps: 0.85^200 is still above zero, and the
    // assertion below would fail.
    for (int tick = 0; tick < 200 && b[0] > 0.0f; ++tick)
    {
        const auto before = b[0];
        lastReport = updateLedSegments (-100.0f, VULedBar::thresholdsDb, b, false);
        if (! lastReport && b[0] != before)
            ++quietSteps;
    }
    ASSERT_EQ (b[0], 0.0f);
    EXPECT_GT (quietSteps, 0) << "the tail of the fade moves by less than a visible step";
    EXPECT_TRUE (lastReport) << "the snap to dark must repaint";
    EXPECT_FALSE (updateLedSegments (-100.0f, VULedBar::thresholdsDb, b, false));
}

TEST (UpdateLedSegments, EasesAPartialSegmentTowardsItsGlow)
{
    Brightness b {};
    for (int tick = 0; tick < 30; ++tick)
        updateLedSegments (-3.5f, GRLedBar::thresholdsDb, b, true);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ (b[(size_t) i], 1.0f) << i;
    // Exact again: the snap lands on the segment's own target, here about 0.4743, and not just on
    // full or dark.
    EXPECT_EQ (b[4], segmentTarget (-3.5f, GRLedBar::thresholdsDb, 4, true));
    EXPECT_EQ (b[5], 0.0f);
}
} // namespace
