// The fading overlay: its alpha tick by tick (a fixed 1/60 s per 16 ms tick) through fades,
// flashes and jumps, its visibility, its shape, and that it never takes a click.

#include "ui/EphemeralOverlay.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The alpha as a whole step from 0 to 255, so that the traces can be compared exactly: a level of
// 0.8 is 204.
int alphaByte (const juce::Component& c)
{
    return juce::roundToInt (c.getAlpha() * 255.0f);
}

class EphemeralOverlayTest : public WindowTest
{
protected:
    EphemeralOverlayTest()
    {
        parent.setSize (200, 100);
        overlay.setBounds (10, 10, 120, 60);
        parent.addAndMakeVisible (overlay);
        overlay.setVisible (false);   // as the overlay makes itself; the parent's add showed it
    }

    /** The alpha byte after each of `ticks` 16 ms steps, and whether it was visible. */
    struct Trace
    {
        std::vector<int> alpha;
        std::vector<bool> visible;
    };

    // Reads the overlay after each step, so element 0 is the state after the first tick and
    // element 14 the state after the fifteenth.
    Trace run (int ticks)
    {
        Trace t;
        for (int i = 0; i < ticks; ++i)
        {
            runAnimations (parent, clock, 16);
            t.alpha.push_back (alphaByte (overlay));
            t.visible.push_back (overlay.isVisible());
        }
        return t;
    }

    juce::Component parent;
    EphemeralOverlay overlay;
};

TEST_F (EphemeralOverlayTest, StartsHiddenTransparentAndClickThrough)
{
    // Not the fixture's overlay, which has already been added, shown and hidden again: this one is
    // as its constructor leaves it.
    EphemeralOverlay fresh;
    EXPECT_FALSE (fresh.isVisible());
    EXPECT_EQ (fresh.getAlpha(), 0.0f);
    // Both start as true, so that a false can only come from the call.
    bool self = true, children = true;
    fresh.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    // White at alpha 0x33, which is 51 of 255 or one fifth.
    EXPECT_EQ (fresh.tint.getARGB(), 0x33ffffffu);
    EXPECT_FALSE (fresh.isAnimating());
}

TEST_F (EphemeralOverlayTest, FadeInRisesLinearlyInFifteenTicksAndStays)
{
    overlay.fadeIn (0.8f);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getAnimationIntervalMs(), 16);

    const auto trace = run (20);
    // Tick k gives k/15 x 204 rounded, a step of 13.6: 13.6 is 14, 27.2 is 27, 40.8 is 41. Fifteen
    // ticks of 1/60 s make a fade of 250 ms.
    const std::vector<int> rising { 14, 27, 41, 54, 68, 82, 95, 109, 122, 136, 150, 163, 177, 190, 204 };
    EXPECT_EQ (std::vector<int> (trace.alpha.begin(), trace.alpha.begin() + 15), rising);
    EXPECT_EQ (std::vector<int> (trace.alpha.begin() + 15, trace.alpha.end()), std::vector<int> (5, 204));
    EXPECT_FALSE (overlay.isAnimating()) << "the timer stops at the level";
    EXPECT_TRUE (overlay.isVisible());
}

TEST_F (EphemeralOverlayTest, SecondFadeInToTheSameLevelChangesNothing)
{
    overlay.fadeIn (0.8f);
    run (5);
    overlay.fadeIn (0.8f);
    // Five ticks and ten more complete the first fade. Had the second call restarted it from 68,
    // the value here would be 68 + 136 x 10/15, or 159.
    EXPECT_EQ (run (10).alpha.back(), 204) << "the first fade ends on its own time, not restarted";
    EXPECT_FALSE (overlay.isAnimating());

    overlay.fadeIn (0.8f);   // steady at the level
    EXPECT_FALSE (overlay.isAnimating());

    // The short way from 204 to 255 still takes all fifteen ticks, at 3.4 a tick: the length of a
    // fade is fixed, not its speed.
    overlay.fadeIn (1.7f);   // limited to 1, from the current 0.8
    EXPECT_EQ (run (15).alpha, (std::vector<int> { 207, 211, 214, 218, 221, 224, 228, 231, 235, 238, 241, 245, 248,
                                                   252, 255 }));
}

TEST_F (EphemeralOverlayTest, FadeOutFallsFromTheCurrentLevelThenHides)
{
    overlay.setLevelNow (0.6f);
    overlay.fadeOut();
    const auto trace = run (16);
    // (1 - k/15) x 153
    const std::vector<int> falling { 143, 133, 122, 112, 102, 92, 82, 71, 61, 51, 41, 31, 20, 10, 0 };
    EXPECT_EQ (std::vector<int> (trace.alpha.begin(), trace.alpha.begin() + 15), falling);
    // Visible for fourteen ticks, the last at alpha 10; the fifteenth brings the alpha to 0 and
    // hides the overlay in the same step.
    EXPECT_EQ (std::vector<bool> (trace.visible.begin(), trace.visible.begin() + 14), std::vector<bool> (14, true));
    EXPECT_FALSE (trace.visible[14]);
    EXPECT_FALSE (overlay.isAnimating());
}

TEST_F (EphemeralOverlayTest, FadeOutOfAnInvisibleOverlayHidesAtOnce)
{
    // The fixture has hidden the overlay, so there is nothing to fade and no timer may start.
    overlay.fadeOut();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.isAnimating());

    // Visible but already transparent: the same.
    overlay.setVisible (true);
    overlay.fadeOut();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.isAnimating());
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
}

TEST_F (EphemeralOverlayTest, FlashWithCountTwoRisesAndFallsTwiceThenHides)
{
    overlay.flash (0.4f, 60, 260, 2);
    EXPECT_TRUE (overlay.isVisible());
    // Shown but still transparent: the rise begins with the first tick.
    EXPECT_EQ (alphaByte (overlay), 0);

    const auto trace = run (45);
    // Rise 60 ms: 4 ticks of 1/60 s up to 0.4 (102); fall 260 ms: 16 ticks back to 0.
    const std::vector<int> cycle { 28, 57, 85, 102, 95, 89, 82, 76, 69, 63, 56, 50,
                                   43, 37, 30, 24, 17, 10, 4, 0 };
    // A tick is 16.67 ms, so 60 ms is 3.6 ticks and 260 ms is 15.6, each rounded up. The rise
    // gives 102 x 16.67/60 = 28 first and is capped at 102 on its fourth tick. The fall then
    // counts from zero, giving 102 x (1 - 16.67/260) = 95 first; what the last rising tick had
    // over is not carried into it.
    EXPECT_EQ (std::vector<int> (trace.alpha.begin(), trace.alpha.begin() + 20), cycle);
    // The second flash follows without a pause and with the same values.
    EXPECT_EQ (std::vector<int> (trace.alpha.begin() + 20, trace.alpha.begin() + 40), cycle);
    // This takes in tick 20, where the alpha is 0 between the flashes: transparency alone must not
    // hide the overlay while a flash is left.
    EXPECT_EQ (std::vector<bool> (trace.visible.begin(), trace.visible.begin() + 39), std::vector<bool> (39, true))
        << "shown between the two flashes";
    EXPECT_FALSE (trace.visible[39]);
    EXPECT_FALSE (overlay.isAnimating());
    EXPECT_EQ (overlay.flashesLeft, 0);
}

TEST_F (EphemeralOverlayTest, FlashRestartsFromNothingAndComesToTheFront)
{
    juce::Component other;
    // Added after the overlay and so in front of it, which gives the flash something to come
    // forward over.
    parent.addAndMakeVisible (other);
    overlay.setLevelNow (0.5f);
    overlay.flash (0.4f, 50, 300, 1);
    EXPECT_EQ (parent.getIndexOfChildComponent (&overlay), parent.getNumChildComponents() - 1);
    // The flash drops the level of 0.5 and rises from 0.
    EXPECT_EQ (alphaByte (overlay), 0);
    EXPECT_EQ (run (1).alpha.front(), 34) << "a third of 0.4 after one tick of a 50 ms rise";
}

TEST_F (EphemeralOverlayTest, SetLevelNowJumpsWithoutAnimating)
{
    overlay.fadeIn (0.8f);
    run (3);
    // Interrupts a fade under way; the level asked for replaces both the fade and its target.
    overlay.setLevelNow (0.4f);
    EXPECT_FALSE (overlay.isAnimating());
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (alphaByte (overlay), 102);
    // The mode is kept in step with the level although no fade runs: 0.4 leaves the overlay as if
    // faded in, and 0 below leaves it as if faded out, and hidden.
    EXPECT_EQ (overlay.overlayMode, EphemeralOverlay::fadeInMode);

    overlay.setLevelNow (0.0f);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.overlayMode, EphemeralOverlay::fadeOutMode);
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
}

// Four radii, clockwise from the top left as setCornerRadii() takes them, and for each corner
// whether it must come out rounded.
struct ShapeCase
{
    const char* name;
    float topLeft, topRight, bottomRight, bottomLeft;
    bool roundTopLeft, roundTopRight, roundBottomRight, roundBottomLeft;
};

class EphemeralOverlayShape : public WindowTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P (EphemeralOverlayShape, RoundsExactlyTheCornersWithARadius)
{
    const auto& c = GetParam();
    EphemeralOverlay overlay;
    overlay.setSize (60, 40);
    // An opaque tint, so that a corner pixel is either fully coloured or fully clear.
    overlay.setTint (juce::Colour (0xff3cb3e2u));
    overlay.setCornerRadii (c.topLeft, c.topRight, c.bottomRight, c.bottomLeft);
    // The overlay is still at alpha 0 here. Without its third argument renderComponent() leaves
    // the component's alpha out, so the shape is drawn all the same.
    const auto image = renderComponent (overlay);
    keepForLooking (image, juce::String ("overlay-corners-") + c.name);

    const auto cornerIs = [&] (int x, int y, bool rounded) {
        // Anti-aliasing leaves the square corner of a rounded path a shade short of opaque.
        return pixelNear (image, x, y, rounded ? juce::Colours::transparentBlack : juce::Colour (0xff3cb3e2u),
                          rounded ? 0 : 3);
    };
    EXPECT_TRUE (cornerIs (0, 0, c.roundTopLeft)) << c.name;
    EXPECT_TRUE (cornerIs (59, 0, c.roundTopRight)) << c.name;
    EXPECT_TRUE (cornerIs (59, 39, c.roundBottomRight)) << c.name;
    EXPECT_TRUE (cornerIs (0, 39, c.roundBottomLeft)) << c.name;
    EXPECT_TRUE (pixelNear (image, 30, 20, juce::Colour (0xff3cb3e2u), 0));
}

// The "negative" row shows that a radius below zero counts as a square corner. The row's name
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P (
    Radii, EphemeralOverlayShape,
    ::testing::Values (ShapeCase { "top", 12, 12, 0, 0, true, true, false, false },
                       ShapeCase { "none", 0, 0, 0, 0, false, false, false, false },
                       ShapeCase { "negative", -3, 0, -1, 0, false, false, false, false },
                       ShapeCase { "one", 0, 0, 5, 0, false, false, true, false },
                       ShapeCase { "all", 8, 8, 8, 8, true, true, true, true }),
    [] (const ::testing::TestParamInfo<ShapeCase>& testInfo) { return std::string (testInfo.param.name); });

TEST_F (EphemeralOverlayTest, TintIsDrawnAtFullStrengthUnderTheAlpha)
{
    overlay.setTint (juce::Colour (0x80ff0000u));
    // Square corners, so that nothing but the tint decides the pixel at (5, 5).
    overlay.setCornerRadius (0.0f);
    overlay.setLevelNow (0.5f);
    // Within the precision of premultiplied bytes at these alphas.
    EXPECT_TRUE (pixelNear (renderComponent (overlay), 5, 5, juce::Colour (0x80ff0000u), 3));
    // With the component's alpha included, the tint's 0x80 is halved by the level of 0.5 to 0x40.
    EXPECT_TRUE (pixelNear (renderComponent (overlay, 1.0f, true), 5, 5, juce::Colour (0x40ff0000u), 5));
}

/** Counts the presses that reach it. */
class PressCounter : public juce::Component
{
public:
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

TEST_F (EphemeralOverlayTest, FlashingOverlayNeverTakesAClick)
{
    PressCounter behind;
    behind.setBounds (overlay.getBounds());
    // Added later, so it lies in front of the overlay for now; the flash below brings the overlay
    // to the front, and the clicks then have to pass through it.
    parent.addAndMakeVisible (behind);
    DesktopWindow window (parent);
    InputEvents events (window);

    overlay.flash (0.4f, 60, 260, 2);
    // Three ticks into the rise, so that the overlay is visible when the first click comes.
    run (3);
    events.click (overlay);
    // Even at full alpha the second click must go through, so both presses are counted behind it.
    overlay.setLevelNow (1.0f);
    events.click (overlay, { 4.0f, 4.0f });
    EXPECT_EQ (behind.presses, 2);
}
} // namespace
