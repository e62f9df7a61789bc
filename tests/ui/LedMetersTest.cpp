// The two LED meters reading fed values: ballistics per tick, the stale rule, values
// that are not numbers, mono outputs, what they paint at their size in the window, when
// they repaint, and the processor as their source.

#include "processor/TOLVAudioProcessor.h"
#include "ui/GRLedBar.h"
#include "ui/Palette.h"
#include "ui/VULedBar.h"
#include "ui/support/Animation.h"
#include "rig/FakeMeterSource.h"
#include "ui/support/Rendering.h"
#include "rig/RepaintCounter.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
// The size the meters have in the window; a margin of one pixel on each side leaves 46 x 270 for
// the LEDs.
constexpr int windowWidth = 48;
constexpr int windowHeight = 272;

class LedMeters : public WindowTest
{
protected:
    /** One timer tick, with a fresh publication of the values first (as a running host). */
    static void tickPublishing (LedBarMeter& meter, FakeMeterSource& s, float leftDb, float rightDb)
    {
        // The first pair is read by the level meter and the second by the reduction meter, so the
        // same values serve either. Each call also moves the source's count, which keeps the stale
        // rule out of tests that use this helper.
        s.publish (leftDb, rightDb, leftDb, rightDb);
        meter.tickAnimation();
    }

    // Publishes nothing, so every tick counts towards the stale mark.
    static void ticks (LedBarMeter& meter, int n)
    {
        for (int i = 0; i < n; ++i)
            meter.tickAnimation();
    }

    // The meters are locals of the tests and keep reading from this object, which outlives them as
    // a fixture member.
    FakeMeterSource source;
};

TEST_F (LedMeters, StartDarkAtTheirRestingValueAndPollEverySixteenMilliseconds)
{
    VULedBar level (source);
    GRLedBar reduction (source);
    for (const LedBarMeter* meter : { static_cast<LedBarMeter*> (&level), static_cast<LedBarMeter*> (&reduction) })
    {
        // Checked before any tick: a new meter is already running, although it has nothing to
        // show.
        EXPECT_TRUE (meter->isAnimating());
        EXPECT_EQ (meter->getAnimationIntervalMs(), 16);
        for (const auto b : meter->getBrightness (0))
            EXPECT_EQ (b, 0.0f);
    }
    EXPECT_EQ (level.getShownDb (0), -100.0f);
    EXPECT_EQ (reduction.getShownDb (1), 0.0f);
}

TEST_F (LedMeters, OutputLevelRisesAtOnceAndFallsByAFixedStepPerTick)
{
    VULedBar meter (source);
    tickPublishing (meter, source, -10.0f, -20.0f);
    EXPECT_EQ (meter.getShownDb (0), -10.0f);
    EXPECT_EQ (meter.getShownDb (1), -20.0f);

    // Each tick takes off 1.3125 dB. The last step would go from -19.1875 to -20.5 and stops at
    // the fed -20. Meanwhile the right channel jumps from -20 to -5 in one tick, so the channels
    // move independently.
    const float expectedLeft[] = { -11.3125f, -12.625f, -13.9375f, -15.25f, -16.5625f, -17.875f, -19.1875f, -20.0f, -20.0f };
    for (const auto expected : expectedLeft)
    {
        tickPublishing (meter, source, -20.0f, -5.0f);
        EXPECT_FLOAT_EQ (meter.getShownDb (0), expected);
        EXPECT_EQ (meter.getShownDb (1), -5.0f);
    }
}

TEST_F (LedMeters, GainReductionFollowsMoreReductionAtOnceAndRecoversByAFixedStepPerTick)
{
    GRLedBar meter (source);
    tickPublishing (meter, source, -3.0f, -12.0f);
    EXPECT_EQ (meter.getShownDb (0), -3.0f);
    EXPECT_EQ (meter.getShownDb (1), -12.0f);

    // Recovery is 0.6 dB per tick, which is not exact in binary; the small tolerance allows for
    // the errors adding up.
    const float expectedRight[] = { -11.4f, -10.8f, -10.2f, -9.6f, -9.0f };
    for (const auto expected : expectedRight)
    {
        tickPublishing (meter, source, -3.0f, -1.0f);
        EXPECT_NEAR (meter.getShownDb (1), expected, 1.0e-5f);
    }
    // From -12 to -1 takes 11 / 0.6, so 19 ticks. The 5 above and these 20 are enough, and the
    // last step lands exactly on the fed value.
    for (int i = 0; i < 20; ++i)
        tickPublishing (meter, source, -3.0f, -1.0f);
    EXPECT_EQ (meter.getShownDb (1), -1.0f);
}

TEST_F (LedMeters, GainReductionBeyondSixtyDecibelsShowsAsSixtyAndLightsEverything)
{
    GRLedBar meter (source);
    // The reading needs no such time, but the brightness climbs over several ticks and must have
    // reached exactly 1.
    for (int i = 0; i < 12; ++i)
        tickPublishing (meter, source, -80.0f, -1000.0f);
    EXPECT_EQ (meter.getShownDb (0), -60.0f);
    EXPECT_EQ (meter.getShownDb (1), -60.0f);
    for (const auto b : meter.getBrightness (0))
        EXPECT_EQ (b, 1.0f);
}

TEST_F (LedMeters, ValuesThatAreNotNumbersReadAsTheRestingValue)
{
    VULedBar level (source);
    GRLedBar reduction (source);
    tickPublishing (level, source, -6.0f, -6.0f);
    tickPublishing (reduction, source, -6.0f, -6.0f);

    // Each of these reads as rest, so the meters move one ordinary step towards it: the level goes
    // from -6 to -7.3125 and the reduction to -5.4. An infinity neither lights the level meter
    // fully nor shows as full reduction.
    for (const auto bad : { nan, inf, -inf })
    {
        source.publish (bad, bad, bad, bad);
        // The meters keep their state through the loop, so each round is measured from where the
        // last one ended.
        const auto levelBefore = level.getShownDb (0);
        const auto reductionBefore = reduction.getShownDb (0);
        level.tickAnimation();
        reduction.tickAnimation();
        EXPECT_FLOAT_EQ (level.getShownDb (0), juce::jmax (-100.0f, levelBefore - VULedBar::fallPerTickDb)) << bad;
        EXPECT_FLOAT_EQ (reduction.getShownDb (0), juce::jmin (0.0f, reductionBefore + GRLedBar::recoveryPerTickDb))
            << bad;
        EXPECT_TRUE (std::isfinite (level.getShownDb (1)));
        EXPECT_TRUE (std::isfinite (reduction.getShownDb (1)));
    }
}

TEST_F (LedMeters, WithAMonoOutputTheRightColumnRepeatsTheLeft)
{
    source.channels = 1;
    VULedBar level (source);
    GRLedBar reduction (source);
    for (int i = 0; i < 12; ++i)
    {
        // The right values differ clearly from the left ones, so a meter that still read them
        // would show it.
        source.publish (-4.5f, -60.0f, -3.5f, -20.0f);
        level.tickAnimation();
        reduction.tickAnimation();
    }
    EXPECT_EQ (level.getShownDb (1), -4.5f);
    EXPECT_EQ (reduction.getShownDb (1), -3.5f);
    EXPECT_EQ (level.getBrightness (1), level.getBrightness (0));
    EXPECT_EQ (reduction.getBrightness (1), reduction.getBrightness (0));
}

TEST_F (LedMeters, ACountThatStandsStillForSixTicksSendsBothMetersToTheirRest)
{
    VULedBar level (source);
    GRLedBar reduction (source);
    // Published once before the loop; from here on the count stands still although the values
    // remain readable.
    source.publish (-6.0f, -6.0f, -9.0f, -9.0f);

    // The tick that sees the publication, then five without news.
    for (int tick = 1; tick <= 6; ++tick)
    {
        level.tickAnimation();
        reduction.tickAnimation();
        EXPECT_EQ (level.getShownDb (0), -6.0f) << "tick " << tick;
        EXPECT_EQ (reduction.getShownDb (0), -9.0f) << "tick " << tick;
    }
    level.tickAnimation();
    reduction.tickAnimation();
    EXPECT_FLOAT_EQ (level.getShownDb (0), -6.0f - VULedBar::fallPerTickDb) << "the sixth tick without news";
    EXPECT_FLOAT_EQ (reduction.getShownDb (0), -9.0f + GRLedBar::recoveryPerTickDb);

    // Enough for both: the level needs 71 more ticks of 1.3125 dB to reach -100, the reduction 14
    // of 0.6 dB to reach 0.
    ticks (level, 100);
    ticks (reduction, 100);
    EXPECT_EQ (level.getShownDb (1), -100.0f);
    EXPECT_EQ (reduction.getShownDb (1), 0.0f);

    // Any new publication counts, not only resets: the meter follows it at once.
    source.publish (-6.0f, -6.0f, -9.0f, -9.0f);
    // The values equal those of the first publication, so the moved count alone tells the meter
    // that they are new.
    level.tickAnimation();
    EXPECT_EQ (level.getShownDb (0), -6.0f);
    EXPECT_EQ (level.getStaleTicks(), 0);
}

TEST_F (LedMeters, StopTheirTimersAtRestAndWakeInTheTickThatSeesTheCountMove)
{
    VULedBar level (source);
    GRLedBar reduction (source);
    for (LedBarMeter* meter : { static_cast<LedBarMeter*> (&level), static_cast<LedBarMeter*> (&reduction) })
    {
        meter->wakeIfSourceMoved();
        EXPECT_TRUE (meter->isAnimating()) << "running: nothing wakes it early";
    }

    // Loud, then the host stops: the meters hold, fall, fade out and only then stop.
    source.publish (-3.0f, -3.0f, -20.0f, -20.0f);
    int ticksToRest = 0;
    while (level.isAnimating() || reduction.isAnimating())
    {
        // Also ends the loop if a meter keeps running. The level alone needs about 80 ticks: 6
        // that hold, then 97 dB at 1.3125 per tick.
        ASSERT_LT (++ticksToRest, 1000) << "a meter with nothing to show never stops";
        level.tickAnimation();
        reduction.tickAnimation();
    }
    EXPECT_GT (ticksToRest, LedBarMeter::staleTickLimit) << "they hold the last reading first";
    EXPECT_EQ (level.getShownDb (0), -100.0f);
    EXPECT_EQ (reduction.getShownDb (0), 0.0f);
    for (const auto b : level.getBrightness (0))
        EXPECT_EQ (b, 0.0f) << "stopped dark";

    level.wakeIfSourceMoved();
    EXPECT_FALSE (level.isAnimating()) << "an unmoved count leaves it resting";

    source.publish (-3.0f, -3.0f, -20.0f, -20.0f);
    // No tick is called after this, so waking has to restart the timer and take in the new reading
    // itself.
    level.wakeIfSourceMoved();
    reduction.wakeIfSourceMoved();
    EXPECT_TRUE (level.isAnimating());
    EXPECT_EQ (level.getAnimationIntervalMs(), LedBarMeter::intervalMs);
    EXPECT_EQ (level.getShownDb (0), -3.0f) << "the waking tick already shows the level";
    EXPECT_EQ (reduction.getShownDb (0), -20.0f);
    EXPECT_GT (level.getBrightness (0)[0], 0.0f);
}

TEST_F (LedMeters, TheStaleCountStopsAtTheStaleMark)
{
    VULedBar meter (source);
    ticks (meter, 10000);
    // The count saturates at the limit instead of growing with time, however long the host stays
    // silent.
    EXPECT_EQ (meter.getStaleTicks(), LedBarMeter::staleTickLimit);
    EXPECT_EQ (meter.getShownDb (0), -100.0f);
}

TEST_F (LedMeters, ASteadySignalCostsNoRepaintsAndAMovingOneRepaints)
{
    VULedBar meter (source);
    // JUCE drops repaint requests from an empty or invisible component, so both calls are needed.
    // They come before the counter, which then sees the ticks' repaints alone.
    meter.setSize (windowWidth, windowHeight);
    meter.setVisible (true);
    const RepaintCounter repaints (meter);

    // Long enough for the brightness to settle; the steady phase below needs a column that no
    // longer changes.
    for (int i = 0; i < 40; ++i)
        tickPublishing (meter, source, -12.0f, -12.0f);
    const auto whileRising = repaints.count();
    EXPECT_GE (whileRising, 10) << "the rise shows on every visible step";

    for (int i = 0; i < 62; ++i)
        tickPublishing (meter, source, -12.0f, -12.0f);
    EXPECT_EQ (repaints.count(), whileRising) << "a steady level repaints nothing";

    // Swings the left channel between about -22 and -2 dB, which crosses several segments; the
    // right one stays steady.
    for (int i = 0; i < 62; ++i)
        tickPublishing (meter, source, -12.0f + 10.0f * std::sin ((float) i * 0.3f), -12.0f);
    EXPECT_GT (repaints.count(), whileRising + 30);
}

TEST_F (LedMeters, AFadeToDarkEndsWithARepaintOfTheDarkColumn)
{
    VULedBar meter (source);
    meter.setSize (windowWidth, windowHeight);
    meter.setVisible (true);
    for (int i = 0; i < 20; ++i)
        tickPublishing (meter, source, 0.0f, 0.0f);

    const RepaintCounter repaints (meter);
    // Stays -1, and so fails the last check, if no tick repaints.
    int lastRepaintTick = -1;
    int tick = 0;
    // Segment 0 is the last to go dark in this meter, so its brightness tells when the column is
    // dark. The limit of 400 ends the loop if it never gets there.
    for (; tick < 400 && meter.getBrightness (0)[0] > 0.0f; ++tick)
    {
        const auto before = repaints.count();
        // Silence is published anew each tick, so the fade comes from the fed level and not from
        // the stale rule.
        tickPublishing (meter, source, -100.0f, -100.0f);
        if (repaints.count() > before)
            lastRepaintTick = tick;
    }
    ASSERT_EQ (meter.getBrightness (0)[0], 0.0f);
    // The loop has already counted on past the tick that reached zero, hence the -1. Without that
    // last repaint a faint remainder would stay on screen.
    EXPECT_EQ (lastRepaintTick, tick - 1) << "the tick that reached dark repainted";
}

/** Centre of the LED of a segment in a meter of the window's size: the stack is 270 px
    high (2 px of margin), 15 cells with 14 gaps in the design proportions 17 : 1.5. */
juce::Point<int> ledCentre (int row, int column)
{
    // 15 x 17 + 14 x 1.5 = 276 is the design height. Scaled to 270, a cell is about 16.6 pixels
    // and a cell with its gap about 18.1.
    const auto scale = 270.0f / 276.0f;
    const auto cell = 17.0f * scale;
    const auto gap = 1.5f * scale;
    // Centres the two columns and the gap between them in the 46 pixels, then adds the margin. The
    // left column starts near 6.6, which puts the LED centres at x = 14 and x = 33.
    const auto left = (46.0f - (2.0f * cell + gap)) * 0.5f + 1.0f;
    const auto x = left + (float) column * (cell + gap) + cell * 0.5f;
    const auto y = 1.0f + (float) row * (cell + gap) + cell * 0.5f;
    return { (int) x, (int) y };
}

juce::Colour ledOnBackground (juce::Colour lit, float brightness)
{
    // An LED is two layers: the unlit colour is there at any brightness, and the lit colour goes
    // over it with the brightness as its alpha.
    const auto unlit = Palette::background.overlaidWith (juce::Colour (0xff4c4c4cu).withAlpha ((juce::uint8) 230));
    if (brightness <= 0.001f)
        return unlit;
    return unlit.overlaidWith (lit.withAlpha ((juce::uint8) juce::roundToInt (brightness * 255.0f)));
}

TEST_F (LedMeters, OutputMeterAtItsWindowSizeFillsUpwardsInItsColours)
{
    VULedBar meter (source);
    meter.setSize (windowWidth, windowHeight);
    // Time for the brightness to settle at its targets, so that the expected colours are steady
    // ones.
    for (int i = 0; i < 40; ++i)
        tickPublishing (meter, source, -4.5f, -100.0f);

    const auto image = renderOver (meter, Palette::background);
    keepForLooking (image, "vu-meter-minus-4.5-db");

    // The one segment between dark and full. Its brightness comes from the meter's own thresholds,
    // so this test checks how it is painted, not how it is calculated.
    const auto partial = LedSegments::segmentTarget (-4.5f, VULedBar::thresholdsDb, 13, false);
    for (int segment = 0; segment < LedSegments::count; ++segment)
    {
        // Segment 0 is the lowest level and sits in the bottom row, so segment 14 maps to row 0.
        const auto row = LedSegments::count - 1 - segment;
        const auto lit = segment <= 10 ? Palette::textCream : segment <= 13 ? Palette::accentBlue : Palette::deepBlue;
        const auto brightness = segment <= 12 ? 1.0f : segment == 13 ? partial : 0.0f;
        const auto l = ledCentre (row, 0);
        const auto r = ledCentre (row, 1);
        EXPECT_TRUE (pixelNear (image, l.x, l.y, ledOnBackground (lit, brightness))) << "segment " << segment;
        EXPECT_TRUE (pixelNear (image, r.x, r.y, ledOnBackground (lit, 0.0f))) << "segment " << segment;
    }

    // Nothing but the LEDs: margins and the gaps between them stay clear.
    const auto transparent = renderComponent (meter);
    // The columns cover about 6.6 to 41.4, so x = 2 and x = 45 lie in the side margins.
    EXPECT_TRUE (pixelNear (transparent, 2, 100, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (pixelNear (transparent, 45, 100, juce::Colours::transparentBlack, 0));
    // Row 3 ends near 71.9 and row 4 starts near 73.4, so pixel row 72 lies wholly in the gap.
    EXPECT_TRUE (pixelNear (transparent, ledCentre (3, 0).x, 1 + 4 * 18 - 1, juce::Colours::transparentBlack, 40))
        << "the gap below row 3";
    // The gap between the columns, about 23.3 to 24.7, covers no whole pixel at normal scale.
    // Doubled it runs from 46.5 to 49.5, so pixels 47 and 48 are clear.
    const auto doubled = renderComponent (meter, 2.0f);
    for (const auto x : { 47, 48 })
        EXPECT_TRUE (pixelNear (doubled, x, 200, juce::Colours::transparentBlack, 0)) << "between the columns";
}

TEST_F (LedMeters, GainReductionMeterAtItsWindowSizeFillsDownwardsInDeepTeal)
{
    GRLedBar meter (source);
    meter.setSize (windowWidth, windowHeight);
    for (int i = 0; i < 40; ++i)
        tickPublishing (meter, source, -3.5f, 0.0f);

    const auto image = renderOver (meter, Palette::background);
    keepForLooking (image, "gr-meter-minus-3.5-db");

    const auto partial = LedSegments::segmentTarget (-3.5f, GRLedBar::thresholdsDb, 4, true);
    for (int segment = 0; segment < LedSegments::count; ++segment)
    {
        // Segment 0 is the top row here, so no row is flipped: -3.5 dB fills the first four
        // segments and part of the fifth.
        const auto brightness = segment <= 3 ? 1.0f : segment == 4 ? partial : 0.0f;
        const auto l = ledCentre (segment, 0);
        const auto r = ledCentre (segment, 1);
        EXPECT_TRUE (pixelNear (image, l.x, l.y, ledOnBackground (Palette::deepTeal, brightness))) << segment;
        EXPECT_TRUE (pixelNear (image, r.x, r.y, ledOnBackground (Palette::deepTeal, 0.0f))) << segment;
    }
}

TEST_F (LedMeters, ASmallerMeterScalesItsStackAndALargerOneKeepsTheDesignSize)
{
    VULedBar meter (source);
    for (int i = 0; i < 20; ++i)
        tickPublishing (meter, source, 0.0f, 0.0f);

    // (140 - 2) / 276 is 0.5, so a cell is 8.5 pixels; the point (18, 4) lies within the top left
    // LED.
    meter.setSize (48, 140);
    auto image = renderComponent (meter);
    EXPECT_TRUE (pixelNear (image, 24, 0, juce::Colours::transparentBlack, 0));
    EXPECT_GT (image.getPixelAt (18, 4).getAlpha(), 200) << "the top LED starts near the top margin";

    meter.setSize (60, 400);
    image = renderComponent (meter);
    // The design stack (276 px) is centred: it starts 62 px down.
    EXPECT_TRUE (pixelNear (image, 20, 60, juce::Colours::transparentBlack, 0));
    EXPECT_GT (image.getPixelAt (20, 66).getAlpha(), 200);
    // The stack ends at 62 + 276 = 338, just above this row.
    EXPECT_TRUE (pixelNear (image, 20, 340, juce::Colours::transparentBlack, 0));
}

TEST_F (LedMeters, TheProcessorIsTheSourceTheWindowGivesThem)
{
    TOLVAudioProcessor processor;
    VULedBar level (processor);
    GRLedBar reduction (processor);

    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 20; ++i)
    {
        // The sine's phase runs on through i * 512 + n, so there is no jump between blocks that
        // could disturb the levels.
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < block.getNumSamples(); ++n)
                block.setSample (ch, n, 0.9f * std::sin ((float) (i * 512 + n) * 0.05f));
        processor.processBlock (block, midi);
        level.tickAnimation();
        reduction.tickAnimation();
    }
    // Loose bounds on purpose: the exact figures depend on the processor's default settings.
    EXPECT_GT (level.getShownDb (0), -30.0f);
    EXPECT_GT (level.getBrightness (0)[0], 0.9f);
    EXPECT_LT (reduction.getShownDb (0), 0.0f) << "a loud sine at the default threshold is compressed";

    processor.releaseResources();
    // The processor publishes nothing more, so the stale rule has to bring both meters down within
    // these ticks.
    ticks (level, 100);
    ticks (reduction, 100);
    EXPECT_EQ (level.getShownDb (0), -100.0f);
    EXPECT_EQ (reduction.getShownDb (0), 0.0f);
}
} // namespace

namespace
{
TEST_F (LedMeters, InTheWindowBothMetersDrawAtTheirPlaces)
{
    juce::Component window;
    window.setSize (832, 480);
    GRLedBar reduction (source);
    VULedBar level (source);
    reduction.setBounds (648, 128, windowWidth, windowHeight);
    level.setBounds (728, 128, windowWidth, windowHeight);
    window.addAndMakeVisible (reduction);
    window.addAndMakeVisible (level);
    for (int i = 0; i < 40; ++i)
    {
        // Full level and the most reduction shown, so that every LED is lit and the top and bottom
        // rows can be compared at brightness 1.
        source.publish (0.0f, 0.0f, -60.0f, -60.0f);
        reduction.tickAnimation();
        level.tickAnimation();
    }

    const auto image = renderOver (window, Palette::background);
    keepForLooking (image, "meters-in-the-window");
    using Expected = std::tuple<const juce::Component*, juce::Colour, juce::Colour>;   // top and bottom LED
    for (const auto& [meter, top, bottom] : { Expected { &reduction, Palette::deepTeal, Palette::deepTeal },
                                              Expected { &level, Palette::deepBlue, Palette::textCream } })
        for (int column = 0; column < 2; ++column)
        {
            // ledCentre counts from the meter's own corner, so the meter's place in the window is
            // added.
            const auto topLed = ledCentre (0, column) + meter->getPosition();
            const auto bottomLed = ledCentre (14, column) + meter->getPosition();
            EXPECT_TRUE (pixelNear (image, topLed.x, topLed.y, ledOnBackground (top, 1.0f)));
            EXPECT_TRUE (pixelNear (image, bottomLed.x, bottomLed.y, ledOnBackground (bottom, 1.0f)));
        }
    // The meters cover x = 648..695 and 728..775, so 700 lies between them.
    EXPECT_TRUE (pixelNear (image, 700, 260, Palette::background, 0)) << "between the meters";
    EXPECT_TRUE (pixelNear (image, 740, 126, Palette::background, 0)) << "above them";
}
} // namespace

namespace
{
TEST_F (LedMeters, OnTheWindowClockTheyMoveOncePerSixteenMillisecondsNotPerElapsedTime)
{
    juce::Component window;
    VULedBar level (source);
    // Added without being made visible, so the ticks must not depend on the meter showing.
    window.addChildComponent (level);
    source.publish (-10.0f, -10.0f);

    runAnimations (window, clock, 16);
    EXPECT_EQ (level.getShownDb (0), -10.0f);
    runAnimations (window, clock, 6 * 16);   // five ticks holding, the sixth without news falls
    EXPECT_FLOAT_EQ (level.getShownDb (0), -10.0f - VULedBar::fallPerTickDb);
    // 63 ms hold three whole ticks, which makes four falls with the one above: -10 - 4 x 1.3125 =
    // -15.25.
    runAnimations (window, clock, 3 * 16 + 15);
    EXPECT_FLOAT_EQ (level.getShownDb (0), -10.0f - 4.0f * VULedBar::fallPerTickDb) << "15 ms is no tick";
}
} // namespace
