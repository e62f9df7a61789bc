// The knob's value display on the test clock: the companion label's crossfade, the
// hold and the flash, and the value overlay's fade.

#include "ui/InteractiveSlider.h"
#include "ui/Palette.h"
#include "ui/QelGlobalLNF.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Knobs.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
/** A knob with its name label below it, as the window places them. */
class KnobWithLabel : public WindowTest
{
protected:
    KnobWithLabel()
    {
        root.setSize (200, 200);
        placeKnob (slider, root, { 50, 20, 100, 100 }, { 0.0, 100.0 }, 42.0);
        label.setText ("Release", juce::dontSendNotification);
        label.setBounds (50, 130, 100, 24);
        root.addAndMakeVisible (label);
        slider.setValueLabel (&label);
    }

    /** Runs the widgets' timers for `ms` from now. */
    void run (int ms) { runAnimations (root, clock, ms); }

    juce::Component root;
    InteractiveSlider slider;
    juce::Label label;
};

/** What the crossfade shows at a time after the press; -1 for an alpha not checked. */
struct Moment
{
    int atMs;
    int phase;
    const char* text;
    float labelAlpha;
    float displayAlpha;
};

TEST_F (KnobWithLabel, PressCrossfadesTheNameToTheValueHoldsAfterReleaseAndFadesBack)
{
    DesktopWindow shown (root);
    InputEvents events (shown);
    const auto pressedAt = clock.now();
    events.press (slider);
    EXPECT_EQ (slider.getLabelPhase(), 1);
    EXPECT_EQ (slider.getAnimationIntervalMs(), 16);

    // Ticks every 16 ms from the press; the release comes at 1600 ms, and the hold
    // counts from the first tick after it (1616 ms).
    constexpr int releaseAt = 1600;
    const Moment timeline[] = {
        { 48, 1, "Release", 0.52f, 0.0f },      // name fading out over 100 ms
        { 96, 1, "Release", 0.04f, 0.0f },
        { 112, 2, "42.00", 0.0f, 0.0f },        // value in the label, fading in over 50 ms
        { 144, 2, "42.00", 0.64f, 0.64f },
        { 176, 3, "42.00", 1.0f, 1.0f },        // held while dragging
        { releaseAt, 3, "42.00", 1.0f, 1.0f },
        { 4112, 3, "42.00", 1.0f, 1.0f },       // 2496 ms after the hold began
        { 4128, 4, "42.00", 1.0f, 1.0f },       // value fading out over 100 ms
        { 4176, 4, "42.00", 0.52f, 0.52f },
        { 4224, 4, "42.00", 0.04f, 0.04f },
        { 4240, 5, "Release", 0.0f, 0.0f },     // name fading back in over 50 ms
        { 4272, 5, "Release", 0.64f, 0.0f },
        { 4304, 0, "Release", 1.0f, 0.0f },
    };

    for (const auto& m : timeline)
    {
        run ((int) (pressedAt + (juce::uint32) m.atMs - clock.now()));
        SCOPED_TRACE (juce::String (m.atMs) + " ms after the press");
        EXPECT_EQ (slider.getLabelPhase(), m.phase);
        EXPECT_EQ (label.getText(), m.text);
        EXPECT_NEAR (label.getAlpha(), m.labelAlpha, 0.5 / 255.0 + 1e-4) << "JUCE keeps a component's alpha in 8 bits";
        EXPECT_NEAR (slider.getDisplayAlpha(), m.displayAlpha, 1e-4);

        if (m.atMs == releaseAt)
            events.release();
    }
    EXPECT_FALSE (slider.isAnimating());
}

TEST_F (KnobWithLabel, TheLabelFollowsTheValueWhileItIsShown)
{
    DesktopWindow shown (root);
    InputEvents events (shown);
    slider.dragPixels = 200;

    events.press (slider);
    events.dragTo (slider, { 50.0f, 30.0f });
    EXPECT_EQ (label.getText(), "Release") << "not while the name is shown";

    run (200);
    EXPECT_EQ (label.getText(), "52.00");
    events.dragTo (slider, { 50.0f, 20.0f });
    EXPECT_EQ (label.getText(), "57.00");
    events.release();
}

TEST_F (KnobWithLabel, PressingAgainWhileTheValueIsShownOnlyRestartsTheHold)
{
    DesktopWindow shown (root);
    InputEvents events (shown);
    events.click (slider);
    run (2000);
    ASSERT_EQ (slider.getLabelPhase(), 3);

    events.press (slider);
    EXPECT_EQ (slider.getLabelPhase(), 3);
    EXPECT_EQ (label.getText(), "42.00");
    EXPECT_EQ (label.getAlpha(), 1.0f);
    run (1000);   // past the first hold's end, but the button is down
    EXPECT_EQ (slider.getLabelPhase(), 3);
    events.release();

    run (2496);
    EXPECT_EQ (slider.getLabelPhase(), 3);
    run (32);
    EXPECT_EQ (slider.getLabelPhase(), 4);
}

TEST_F (KnobWithLabel, HoldTimeComesFromTheLabelsPropertyAtLeastTenMilliseconds)
{
    struct HoldCase
    {
        juce::var property;
        int phaseFourAtMs;   // 176 ms of crossfade, the hold starts at the next tick (192)
    };
    const HoldCase cases[] = { { {}, 192 + 2512 }, { 3, 208 }, { 600, 192 + 608 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("holdOverrideMs " + c.property.toString());
        slider.endValueDisplay();
        label.setText ("Release", juce::dontSendNotification);
        label.getProperties().remove ("holdOverrideMs");
        if (! c.property.isVoid())
            label.getProperties().set ("holdOverrideMs", c.property);

        slider.holdValueDisplay();
        run (c.phaseFourAtMs - 16);
        EXPECT_EQ (slider.getLabelPhase(), 3);
        run (16);
        EXPECT_EQ (slider.getLabelPhase(), 4);
    }
}

TEST_F (KnobWithLabel, FlashShowsTheValueForOneSecondAndKeepsThatHold)
{
    slider.flashValueDisplay();
    EXPECT_EQ (slider.getLabelPhase(), 3);
    EXPECT_EQ (label.getText(), "42.00");
    EXPECT_EQ (slider.getDisplayAlpha(), 1.0f);

    run (992);
    EXPECT_EQ (slider.getLabelPhase(), 3);
    run (16);
    EXPECT_EQ (slider.getLabelPhase(), 4);
    run (200);
    EXPECT_EQ (slider.getLabelPhase(), 0);
    EXPECT_EQ (label.getText(), "Release");

    // A later crossfade holds for one second too.
    slider.showValueDisplay();
    run (176 + 16 + 992);
    EXPECT_EQ (slider.getLabelPhase(), 3);
    run (16);
    EXPECT_EQ (slider.getLabelPhase(), 4);

    // Nothing to flash while the label is hidden and idle.
    run (500);
    label.setAlpha (0.0f);
    slider.flashValueDisplay();
    EXPECT_EQ (slider.getLabelPhase(), 0);
    EXPECT_FALSE (slider.isAnimating());
}

TEST_F (KnobWithLabel, EditingTheLabelEndsTheCrossfade)
{
    DesktopWindow shown (root);
    InputEvents events (shown);
    label.setEditable (false, true, true);
    events.click (slider);
    run (200);
    ASSERT_EQ (slider.getLabelPhase(), 3);

    events.doubleClick (slider);
    ASSERT_TRUE (label.isBeingEdited()) << "double-clicking the knob opens its label's editor";
    EXPECT_EQ (label.getText(), "Release") << "the editor opens over the resting text";
    EXPECT_EQ (slider.getInlineEditor(), nullptr);

    slider.showValueDisplay();
    EXPECT_EQ (label.getAlpha(), 1.0f) << "no crossfade while the label is edited";

    run (16);
    EXPECT_EQ (slider.getLabelPhase(), 0);
    EXPECT_FALSE (slider.isAnimating());
    EXPECT_EQ (label.getAlpha(), 1.0f);
    label.hideEditor (true);
}

//==============================================================================
/** Draws the knob itself as nothing, so that only the value overlay shows. */
class BlankKnobLookAndFeel : public QelGlobalLNF
{
public:
    void drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&) override {}
};

class KnobWithOverlay : public WindowTest
{
protected:
    KnobWithOverlay()
    {
        root.setSize (200, 200);
        placeKnob (slider, root, { 50, 50, 100, 100 }, { 0.0, 100.0 }, 42.0);
        slider.setLookAndFeel (&blank);
        slider.setColour (juce::Slider::textBoxTextColourId, Palette::textCream);
    }

    ~KnobWithOverlay() override { slider.setLookAndFeel (nullptr); }

    int overlayPixels()
    {
        const auto image = renderOver (slider, juce::Colours::black);
        return countPixelsNear (image, image.getBounds(), Palette::textCream, 40);
    }

    BlankKnobLookAndFeel blank;
    juce::Component root;
    InteractiveSlider slider;
};

struct FadeStep
{
    int advanceMs;
    int intervalAfter;   // 0: the timer has stopped
    float alphaAfter;
};

// After the release: 2500 ms held, then 500 ms of fade in 33 ms steps.
const FadeStep overlayFade[] = {
    { 2500, 33, 1.0f },      // the fade begins
    { 33, 33, 0.934f },
    { 33, 33, 0.868f },
    { 198, 33, 0.472f },
    { 231, 33, 0.01f },
    { 33, 0, 0.0f },
};

void expectOverlayFade (InteractiveSlider& slider, TestClock& clock)
{
    EXPECT_EQ (slider.getDisplayAlpha(), 1.0f);
    EXPECT_EQ (slider.getAnimationIntervalMs(), 2500);

    for (const auto& step : overlayFade)
    {
        tickAnimation (slider, clock, step.advanceMs);
        EXPECT_EQ (slider.getAnimationIntervalMs(), step.intervalAfter);
        EXPECT_NEAR (slider.getDisplayAlpha(), step.alphaAfter, 1e-4);
    }
}

TEST_F (KnobWithOverlay, ValueStaysAfterTheGestureThenFadesOnTheWindowClock)
{
    DesktopWindow shown (root);
    InputEvents events (shown);
    events.press (slider);
    EXPECT_EQ (slider.getDisplayAlpha(), 1.0f);
    EXPECT_FALSE (slider.isAnimating()) << "shown while the button is down";
    events.release();

    expectOverlayFade (slider, clock);
}

TEST_F (KnobWithOverlay, FadeRunsAcrossTheClocksWrap)
{
    clock.set (0xffffffffu - 2600u);
    DesktopWindow shown (root);
    InputEvents events (shown);
    events.click (slider);

    expectOverlayFade (slider, clock);
}

TEST_F (KnobWithOverlay, OverlayIsDrawnInTheTextColourAtTheDisplayAlpha)
{
    EXPECT_EQ (overlayPixels(), 0) << "nothing before a gesture";

    slider.showValueNow();
    const auto full = overlayPixels();
    EXPECT_GT (full, 30);

    slider.showValueOverlay = false;
    EXPECT_EQ (overlayPixels(), 0);
    slider.showValueOverlay = true;

    // Half faded: the text pixels are half way to the backdrop.
    slider.holdValueDisplay();
    tickAnimation (slider, clock, 2500);
    tickAnimation (slider, clock, 250);
    ASSERT_NEAR (slider.getDisplayAlpha(), 0.5f, 1e-4);
    const auto image = renderOver (slider, juce::Colours::black);
    EXPECT_EQ (countPixelsNear (image, image.getBounds(), Palette::textCream, 40), 0);
    EXPECT_GT (countPixelsNear (image, image.getBounds(), Palette::textCream.withMultipliedBrightness (0.5f), 40), 0);
}

TEST_F (KnobWithOverlay, HoldUsesTheSlidersOwnPropertyAndFlashOneSecond)
{
    slider.getProperties().set ("holdOverrideMs", 700);
    slider.holdValueDisplay();
    EXPECT_EQ (slider.getDisplayAlpha(), 1.0f);
    EXPECT_EQ (slider.getAnimationIntervalMs(), 700);

    slider.flashValueDisplay();
    EXPECT_EQ (slider.getAnimationIntervalMs(), 1000);
    tickAnimation (slider, clock, 1000);
    EXPECT_EQ (slider.getAnimationIntervalMs(), 33) << "the fade follows";

    tickAnimation (slider, clock, 500);
    EXPECT_FALSE (slider.isAnimating());
    slider.flashValueDisplay();
    EXPECT_EQ (slider.getDisplayAlpha(), 0.0f) << "nothing to flash once the value has gone";
    EXPECT_FALSE (slider.isAnimating());
}
} // namespace
