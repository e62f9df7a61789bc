// The sidechain high-pass control through real mouse events: drags from the press point
// at both rates, wheel steps, double-click off, the gestures around each change, its
// texts and fills as rendered, following the host, and that it is quiet while idle.

#include "ui/FontMakers.h"
#include "ui/Palette.h"
#include "ui/ScHpfControl.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "rig/RepaintCounter.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
/** The parameter behind the control, in hertz, with a log of what the control did. */
struct FakeFrequency
{
    // The control reads this through its getter and is not told when a test writes it directly, so
    // such a write is followed by valueChanged().
    float hz = 0.0f;
    // Holds "begin", "set N" and "end" in call order. N is rounded, so exact values are checked on
    // hz instead.
    juce::StringArray log;
    int depth = 0;
    // The most gestures open at one time; 2 would mean that one began inside another. startAt does
    // not reset it, so in a loop it covers all the cases so far.
    int deepest = 0;

    // The callbacks capture this object, so it must stay at the same address for as long as the
    // control may call them.
    void connect (ScHpfControl& control)
    {
        control.setParameterCallbacks ([this] { return hz; },
                                       [this] (float v) { hz = v; log.add ("set " + juce::String (juce::roundToInt (v))); },
                                       [this] { log.add ("begin"); deepest = juce::jmax (deepest, ++depth); },
                                       [this] { log.add ("end"); --depth; });
    }

    int count (const juce::String& entry) const
    {
        int n = 0;
        for (const auto& e : log)
            n += e == entry ? 1 : 0;
        return n;
    }
};

class ScHpfControls : public WindowTest
{
protected:
    // The value is set before connecting so that the control takes it up as its starting state,
    // without a fade from the previous one. The log is cleared last, so a test sees only what its
    // own input caused. It may be called repeatedly on the same control.
    void startAt (float hz)
    {
        parameter.hz = hz;
        parameter.connect (control);
        parameter.log.clear();
    }

    juce::Point<float> centre() const { return control.getLocalBounds().toFloat().getCentre(); }

    /** Presses at the centre, drags by the offset and releases; returns the value. */
    float dragBy (juce::Point<float> offset, int keys = 0)
    {
        // The extra keys are modifier flags combined with the left button, so Shift is already
        // down at the press. The move is made in two steps, which shows that several moves still
        // give one gesture and one total offset.
        events.press (control, centre(), InputEvents::left | keys);
        events.dragTo (control, centre() + offset * 0.5f);
        events.dragTo (control, centre() + offset);
        events.release();
        return parameter.hz;
    }

    /** The control in the middle of a window of its own. */
    struct Layout
    {
        // The control has 90 pixels free at either side and 85 above and below, which centres its
        // 120 by 30 in the window.
        Layout()
        {
            window.setSize (300, 200);
            control.setBounds (90, 85, 120, 30);
            window.addAndMakeVisible (control);
        }

        juce::Component window;
        ScHpfControl control;
    };

    // The order of the members matters: Layout has sized and filled the window before shown takes
    // it, and events needs shown. The two references are only short names for the parts of layout.
    Layout layout;
    juce::Component& window = layout.window;
    ScHpfControl& control = layout.control;
    FakeFrequency parameter;
    DesktopWindow shown { window };
    InputEvents events { shown };
};

TEST_F (ScHpfControls, LabelsReadOffBelowTenHertzAndTheRoundedFrequencyAbove)
{
    // 9.9 and 10.0 stand on either side of the limit, and 49.6 shows rounding rather than cutting
    // off. NaN fails every comparison, so a plain "below 10" test would not send it to OFF.
    const struct { float hz; const char* text; } cases[] = {
        { 0.0f, "SC HPF: OFF" },  { 9.9f, "SC HPF: OFF" },   { 10.0f, "SC HPF: 10hz" },
        { 49.6f, "SC HPF: 50hz" }, { 91.0f, "SC HPF: 91hz" }, { 250.0f, "SC HPF: 250hz" },
        { std::numeric_limits<float>::quiet_NaN(), "SC HPF: OFF" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ScHpfControl::formatLabel (c.hz), c.text) << c.hz;
}

/** The horizontal extent of the white text in a rendered control. */
juce::Range<int> textInk (const juce::Image& image)
{
    // Start values that any ink replaces. Without ink the range begins at the image width and
    // juce::Range raises its end to match, so its length is 0 and the width check fails.
    int first = image.getWidth(), last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (colourDistance (image.getPixelAt (x, y), juce::Colours::white) < 40)
            {
                first = juce::jmin (first, x);
                last = juce::jmax (last, x);
            }
    // The end is exclusive: ink in columns 10 to 19 gives 10 to 20, a length of 10.
    return { first, last + 1 };
}

TEST_F (ScHpfControls, RendersItsTextCentredInWhiteOverItsFill)
{
    const struct { float hz; const char* text; juce::Colour fill; } cases[] = {
        { 0.0f, "SC HPF: OFF", Palette::controlGrey },
        { 9.9f, "SC HPF: OFF", Palette::controlGrey },
        { 91.0f, "SC HPF: 91hz", Palette::accentTeal },
        { 10.0f, "SC HPF: 10hz", Palette::accentTeal },
    };
    for (const auto& c : cases)
    {
        // A new control for every case, so no fade from the previous colour can be caught in the
        // image.
        ScHpfControl fresh;
        fresh.setSize (120, 30);
        FakeFrequency frequency;
        frequency.hz = c.hz;
        frequency.connect (fresh);

        const auto image = renderOver (fresh, Palette::background);
        keepForLooking (image, juce::String ("sc-hpf-") + juce::String (c.hz));
        EXPECT_EQ (fresh.getTargetLabel(), c.text);
        // Left of the centred text and halfway down, where only the fill is drawn, so the colour
        // must match exactly.
        EXPECT_TRUE (pixelNear (image, 8, 15, c.fill, 0)) << c.text;
        EXPECT_TRUE (pixelNear (image, 0, 0, Palette::background, 0)) << "a pixel of margin and a rounded corner";

        const auto ink = textInk (image);
        const auto width = makeMontserratFont (ScHpfControl::fontHeight).getStringWidthFloat (c.text);
        // The font's width includes the small gaps beside the outer letters, which leave no ink,
        // so a few pixels of slack are needed. The next check takes the middle of the ink against
        // 60, half of the control's 120.
        EXPECT_NEAR ((float) ink.getLength(), width, 3.0f) << c.text;
        EXPECT_NEAR ((float) (ink.getStart() + ink.getEnd()) * 0.5f, 60.0f, 1.5f) << c.text << " is centred";
    }
}

TEST_F (ScHpfControls, FillsBeforeItsCallbacksAndWhilePressed)
{
    // Without callbacks there is no value to show: the label reads OFF, but the fill is the
    // background and not the grey of a filter that is off.
    ScHpfControl unconnected;
    EXPECT_EQ (unconnected.getCurrentFillColour(), Palette::background);
    EXPECT_EQ (unconnected.getTargetLabel(), "SC HPF: OFF");

    startAt (100.0f);
    EXPECT_EQ (control.getCurrentFillColour(), Palette::accentTeal);
    events.press (control, centre());
    // fillColourFor() gives the colour being faded to and changes with the press.
    // getCurrentFillColour() gives the one on show, which gets there only after the 250 ms fade,
    // hence the 260 ms run.
    EXPECT_EQ (control.fillColourFor(), juce::Colour (0xff74c5bbu));
    runAnimations (control, clock, 260);
    EXPECT_EQ (control.getCurrentFillColour(), juce::Colour (0xff74c5bbu));
    events.release();

    startAt (0.0f);
    events.press (control, centre());
    EXPECT_EQ (control.fillColourFor(), Palette::outlineGrey);
    events.release();
}

TEST_F (ScHpfControls, DragsFromThePressPointAtNormalAndShiftRates)
{
    const auto shift = juce::ModifierKeys::shiftModifier;
    // A pixel is worth 0.4 Hz, or 0.2 with Shift, and rightward and upward pixels add up. From
    // 100, 50 left and 30 down is -80 pixels: -32 Hz gives 68, and -16 with Shift gives 84. 400
    // right would reach 260 and stops at 250. From 12, 10 left gives 8, which is below 10 and
    // becomes 0. From off, 5 right counts from 10 and gives 12.
    const struct { float fromHz; juce::Point<float> offset; int keys; float expectedHz; } cases[] = {
        { 100.0f, { 0.0f, -25.0f }, 0, 110.0f },     // up raises
        { 100.0f, { 0.0f, -25.0f }, shift, 105.0f },
        { 100.0f, { 300.0f, 0.0f }, 0, 220.0f },     // right raises
        { 100.0f, { 400.0f, 0.0f }, 0, 250.0f },     // the limit
        { 100.0f, { -50.0f, 30.0f }, 0, 68.0f },     // left and down lower
        { 100.0f, { -50.0f, 30.0f }, shift, 84.0f },
        { 12.0f, { -10.0f, 0.0f }, 0, 0.0f },        // below 10 Hz turns it off
        { 0.0f, { 5.0f, 0.0f }, 0, 12.0f },          // from off a drag starts at 10 Hz
        { 0.0f, { 5.0f, 0.0f }, shift, 11.0f },
        { 0.0f, { -20.0f, 0.0f }, 0, 0.0f },         // and left keeps it off
    };
    for (const auto& c : cases)
    {
        startAt (c.fromHz);
        EXPECT_EQ (dragBy (c.offset, c.keys), c.expectedHz)
            << "from " << c.fromHz << " by " << c.offset.toString() << (c.keys != 0 ? " with Shift" : "");
        // However many moves a drag has, the host sees one gesture, and every write falls between
        // its begin and its end.
        EXPECT_EQ (parameter.count ("begin"), 1);
        EXPECT_EQ (parameter.count ("end"), 1);
        EXPECT_EQ (parameter.log[0], "begin");
        EXPECT_EQ (parameter.log[parameter.log.size() - 1], "end");
    }
}

TEST_F (ScHpfControls, ADragWanderingBackEndsAtWhereThePointerIsNotWhereItWent)
{
    startAt (100.0f);
    events.press (control, centre());
    // This goes up to 140 Hz. The next move is 10 right of the press point and level with it, so
    // the result is 100 + 4 and nothing is left of the detour.
    events.dragTo (control, centre() + juce::Point<float> (0.0f, -100.0f));
    events.dragTo (control, centre() + juce::Point<float> (10.0f, 0.0f));
    events.release();
    EXPECT_EQ (parameter.hz, 104.0f);
    EXPECT_EQ (parameter.deepest, 1);
}

TEST_F (ScHpfControls, WheelStepsOneHertzAndAZeroDeltaDoesNothing)
{
    // Only the sign of the delta counts: 0.25 and 1.0 are both one step. Off counts as 10, so a
    // step up gives 11, while a step down from 10 would be 9 and turns it off.
    const struct { float fromHz; float deltaY; float expectedHz; } cases[] = {
        { 100.0f, 0.25f, 101.0f }, { 100.0f, -0.25f, 99.0f }, { 0.0f, 0.1f, 11.0f },
        { 10.0f, -0.1f, 0.0f },    { 250.0f, 1.0f, 250.0f },  { 0.0f, -0.5f, 0.0f },
    };
    for (const auto& c : cases)
    {
        startAt (c.fromHz);
        events.wheel (control, centre(), c.deltaY);
        EXPECT_EQ (parameter.hz, c.expectedHz) << "from " << c.fromHz << " by " << c.deltaY;
        // A step that cannot change the value, as at 250 or when already off, still makes a full
        // gesture with one write.
        EXPECT_EQ (parameter.log.joinIntoString (" "), "begin set " + juce::String (juce::roundToInt (c.expectedHz)) + " end");
    }

    // A zero delta must not pass for a step down, which would switch 10 Hz off, nor open an empty
    // gesture.
    for (const auto from : { 10.0f, 100.0f })
    {
        startAt (from);
        events.wheel (control, centre(), 0.0f);
        EXPECT_EQ (parameter.hz, from);
        EXPECT_TRUE (parameter.log.isEmpty()) << parameter.log.joinIntoString (" ");
    }
}

TEST_F (ScHpfControls, AWheelStepDuringAPressBelongsToThePressGesture)
{
    startAt (100.0f);
    events.press (control, centre());
    events.wheel (control, centre(), 0.5f);
    events.release();
    EXPECT_EQ (parameter.hz, 101.0f);
    // The press has already opened the gesture, so the wheel adds only its write and the release
    // closes it. A begin of the wheel's own would nest and bring deepest to 2.
    EXPECT_EQ (parameter.log.joinIntoString (" "), "begin set 101 end");
    EXPECT_EQ (parameter.deepest, 1);
}

TEST_F (ScHpfControls, ADoubleClickTurnsTheFilterOff)
{
    for (const auto from : { 180.0f, 10.0f, 0.0f })
    {
        startAt (from);
        events.doubleClick (control, centre());
        EXPECT_EQ (parameter.hz, 0.0f) << from;
        EXPECT_EQ (control.getTargetLabel(), "SC HPF: OFF");
        // A double-click is two presses, so there may be more than one gesture; what matters is
        // that each one is closed.
        EXPECT_EQ (parameter.count ("begin"), parameter.count ("end"));
        EXPECT_EQ (parameter.deepest, 1) << "gestures never nest";
        // The write of 0 is the last one, next to the end of the log, even when the filter was off
        // to begin with.
        EXPECT_EQ (parameter.log[parameter.log.size() - 2], "set 0");
    }
}

TEST_F (ScHpfControls, AHostChangeShowsAtOnceAndCrossfades)
{
    startAt (0.0f);
    parameter.hz = 120.0f;
    // The label and the fade's target change within this call; only the drawn colours lag behind.
    control.valueChanged();
    EXPECT_EQ (control.getTargetLabel(), "SC HPF: 120hz");
    EXPECT_TRUE (control.isFading());

    const auto early = renderOver (control, Palette::background);
    // Half of the 250 ms fade. The later 150 ms bring the total to 275, safely past its end.
    runAnimations (control, clock, 125);
    const auto halfway = renderOver (control, Palette::background);
    runAnimations (control, clock, 150);
    EXPECT_FALSE (control.isFading());
    EXPECT_EQ (control.getCurrentFillColour(), Palette::accentTeal);
    const auto settled = renderOver (control, Palette::background);
    keepForLooking (halfway, "sc-hpf-crossfade-halfway");

    const auto fillAt = [] (const juce::Image& image) { return pixelAt (image, 8, 15); };
    EXPECT_LT (colourDistance (fillAt (early), Palette::controlGrey), 20);
    // Being clearly away from both colours proves a blend: a jump at either end of the fade would
    // match one of them.
    EXPECT_GT (colourDistance (fillAt (halfway), Palette::controlGrey), 20);
    EXPECT_GT (colourDistance (fillAt (halfway), Palette::accentTeal), 20);
    EXPECT_EQ (fillAt (settled), Palette::accentTeal);
}

TEST_F (ScHpfControls, RepaintsOnlyWhileAFadeRunsOrWhenItsValueChanged)
{
    startAt (100.0f);
    // Made after startAt, so that the repaints for connecting are not counted.
    const RepaintCounter repaints (control);
    runAnimations (control, clock, 2000);
    EXPECT_EQ (repaints.count(), 0) << "an idle control draws nothing";

    parameter.hz = 140.0f;
    control.valueChanged();
    runAnimations (control, clock, 300);
    const auto afterFade = repaints.count();
    // The lower bound catches a fade that skips ticks, the upper one a control that repaints more
    // than once per tick or goes on after the fade.
    EXPECT_GE (afterFade, 15) << "the 250 ms fade is drawn on every tick";
    EXPECT_LE (afterFade, 20);

    runAnimations (control, clock, 2000);
    EXPECT_EQ (repaints.count(), afterFade);
}
TEST_F (ScHpfControls, RunsItsTimerOnlyWhileAFadeRuns)
{
    startAt (100.0f);
    // Lets anything started by connecting run out, so that the cases begin from a settled control.
    runAnimations (control, clock, 300);
    EXPECT_FALSE (control.isAnimating()) << "a settled control runs no timer";

    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    // The order matters: the release needs the press before it, and each case starts from where
    // the last one settled. The first two change the label while the fill stays teal, and the last
    // two change the fill alone, so either is enough to start a fade.
    const Case cases[] = {
        { "a change from elsewhere", [this] { parameter.hz = 150.0f; control.valueChanged(); } },
        { "a wheel step", [this] { events.wheel (control, centre(), 1.0f); } },
        { "a press", [this] { events.press (control, centre()); } },
        { "the release", [this] { events.release(); } },
    };
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_TRUE (control.isAnimating()) << c.what << " starts the fade at once";
        EXPECT_EQ (control.getAnimationIntervalMs(), ScHpfControl::intervalMs) << c.what;
        runAnimations (control, clock, 300);
        EXPECT_FALSE (control.isFading()) << c.what;
        EXPECT_FALSE (control.isAnimating()) << c.what << ": the timer stops with the fade";
    }

    // The value is still the 151 Hz left by the wheel step, so there is nothing to fade to.
    control.valueChanged();
    EXPECT_FALSE (control.isAnimating()) << "an unchanged value starts nothing";
}
} // namespace
