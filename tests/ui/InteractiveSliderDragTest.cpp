// Dragging a knob with real mouse events: the coarse and fine (Shift) sensitivities,
// and Shift pressed or released mid-drag continuing from where the value is.

#include "ui/InteractiveSlider.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int shift = juce::ModifierKeys::shiftModifier;

/** One step of a gesture: the keys held from then on, a movement in pixels (right and
    down positive) and the value expected after it. The first step presses. */
struct Step
{
    // Held from this step until a later step names other keys; a key event is sent where this
    // differs from the step before.
    int keys;
    // Added to the point the previous step reached, not to the point of the press.
    float dx, dy;
    double expected;
};

struct DragCase
{
    const char* name;
    juce::Slider::SliderStyle style;
    double startValue;
    std::vector<Step> steps;
};

// Range 0..100; 200 pixels cover it without Shift, 800 with it.
const std::vector<DragCase> dragCases = {
    { "coarse", juce::Slider::RotaryVerticalDrag, 50.0,
      { { 0, 0, 0, 50.0 }, { 0, 0, -20, 60.0 }, { 0, 0, -10, 65.0 }, { 0, 0, 30, 50.0 } } },
    { "fine from the press", juce::Slider::RotaryVerticalDrag, 50.0,
      { { shift, 0, 0, 50.0 }, { shift, 0, -80, 60.0 }, { shift, 0, 40, 55.0 } } },
    { "Shift pressed mid-drag", juce::Slider::RotaryVerticalDrag, 50.0,
      { { 0, 0, 0, 50.0 }, { 0, 0, -20, 60.0 }, { shift, 0, -80, 70.0 }, { shift, 0, 40, 65.0 } } },
    { "Shift released mid-drag", juce::Slider::RotaryVerticalDrag, 50.0,
      { { shift, 0, 0, 50.0 }, { shift, 0, -80, 60.0 }, { 0, 0, -20, 70.0 }, { 0, 0, 40, 50.0 } } },
    { "Shift pressed and released", juce::Slider::RotaryVerticalDrag, 20.0,
      { { 0, 0, 0, 20.0 }, { 0, 0, -10, 25.0 }, { shift, 0, -40, 30.0 }, { 0, 0, 20, 20.0 },
        { shift, 0, -8, 21.0 } } },
    { "Shift at the end stop", juce::Slider::RotaryVerticalDrag, 90.0,
      { { 0, 0, 0, 90.0 }, { 0, 0, -40, 100.0 }, { shift, 0, 40, 95.0 }, { 0, 0, 10, 90.0 } } },
    { "horizontal drag", juce::Slider::RotaryHorizontalDrag, 50.0,
      { { 0, 0, 0, 50.0 }, { 0, 20, 0, 60.0 }, { shift, 80, 0, 70.0 }, { 0, -20, 0, 60.0 } } },
    { "horizontal and vertical drag", juce::Slider::RotaryHorizontalVerticalDrag, 50.0,
      { { 0, 0, 0, 50.0 }, { 0, 10, -10, 60.0 }, { shift, 40, -40, 70.0 }, { 0, -10, 0, 65.0 } } },
    { "linear fader that does not jump to the mouse", juce::Slider::LinearVertical, 50.0,
      { { 0, 0, 0, 50.0 }, { 0, 0, -20, 60.0 }, { shift, 0, -80, 70.0 }, { 0, 0, 20, 60.0 } } },
};

class SliderDrag : public WindowTest
{
protected:
    SliderDrag()
    {
        window.setSize (400, 400);
        slider.setBounds (150, 150, 100, 100);
        slider.setRange (0.0, 100.0);
        window.addAndMakeVisible (slider);
    }

    juce::Component window;
    // Declared after the window, so it is destroyed first, while its parent still exists.
    InteractiveSlider slider;
};

TEST_F (SliderDrag, ShiftSwitchesBetweenTheCoarseAndTheFineDistance)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    DesktopWindow shown (window);
    InputEvents events (shown);

    events.press (slider);
    // This test sets neither distance, so 500 and 4000 are the values the slider starts with.
    EXPECT_EQ (slider.getMouseDragSensitivity(), 500);
    events.holdKeys (shift);
    EXPECT_EQ (slider.getMouseDragSensitivity(), 4000);
    events.holdKeys (0);
    EXPECT_EQ (slider.getMouseDragSensitivity(), 500);
    events.release();

    // Shift is already down at this press, so the press itself has to choose the fine distance; no
    // key change follows that could do it.
    events.press (slider, InputEvents::left | shift);
    EXPECT_EQ (slider.getMouseDragSensitivity(), 4000);
    events.release();
}

TEST_F (SliderDrag, ValueFollowsTheDistanceAtEachSensitivityWithoutJumping)
{
    DesktopWindow shown (window);
    InputEvents events (shown);
    // The range is 100 wide, so one pixel is worth 0.5 here and 0.125 with Shift. In "Shift
    // pressed mid-drag", 20 pixels up take 50 to 60, 80 fine pixels up add 10 more, and 40 fine
    // pixels down give 65.
    slider.dragPixels = 200;
    slider.fineDragPixels = 800;

    for (const auto& c : dragCases)
    {
        SCOPED_TRACE (c.name);
        slider.setSliderStyle (c.style);
        // A snapping fader would take its value from where the mouse is; without snapping it adds
        // up the dragged distance as the rotary styles do.
        slider.setSliderSnapsToMousePosition (false);
        // One slider serves the whole table, so each case has to replace the value the case before
        // it ended on.
        slider.setValue (c.startValue, juce::dontSendNotification);

        // Local to the slider and free to leave it: 20 and then 80 pixels up from the centre end
        // at y = -50, and the pressed slider still has to follow.
        auto point = slider.getLocalBounds().toFloat().getCentre();
        int keys = c.steps.front().keys;
        events.press (slider, point, InputEvents::left | keys);

        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto& step = c.steps[i];
            // The press already carried the first step's keys, so this branch is skipped for step
            // 0.
            if (step.keys != keys)
            {
                const auto before = slider.getValue();
                keys = step.keys;
                events.holdKeys (keys);
                // Compared exactly: switching the sensitivity must re-anchor the drag at the
                // current value. Otherwise the distance already covered would be rescaled and the
                // knob would jump.
                EXPECT_DOUBLE_EQ (slider.getValue(), before) << "a key change alone moves nothing";
            }

            if (i > 0)
            {
                point += { step.dx, step.dy };
                // At the end stop, 40 coarse pixels up from 90 would reach 110 and are held at
                // 100. The 40 fine pixels down that follow must give 95, so the surplus travel is
                // dropped.
                events.dragTo (slider, point);
            }
            EXPECT_NEAR (slider.getValue(), step.expected, 1e-6) << "after step " << i;
        }

        events.release();
        // A case may end with Shift held. The keys are cleared after the release, so that the
        // change is no part of the drag and the next case starts without keys.
        events.holdKeys (0);
    }
}

TEST_F (SliderDrag, LockedOrDisabledSlidersIgnoreTheMouse)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setValue (50.0, juce::dontSendNotification);
    DesktopWindow shown (window);
    InputEvents events (shown);

    slider.inputLocked = true;
    events.press (slider);
    events.dragTo (slider, { 50.0f, 0.0f });
    events.release();
    EXPECT_EQ (slider.getValue(), 50.0);
    EXPECT_EQ (slider.getDisplayAlpha(), 0.0f) << "a locked press shows nothing";

    // Unlocked again before disabling, so that the second half tests the disabled state alone.
    slider.inputLocked = false;
    slider.setEnabled (false);
    events.press (slider);
    events.dragTo (slider, { 50.0f, 0.0f });
    events.release();
    EXPECT_EQ (slider.getValue(), 50.0);
}

TEST_F (SliderDrag, DisableOnMouseUpLetsTheDragFinishThenDisables)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.dragPixels = 200;
    slider.setValue (50.0, juce::dontSendNotification);
    DesktopWindow shown (window);
    InputEvents events (shown);

    events.press (slider);
    // Set after the press, because the flag has to act on a drag that is already running.
    slider.disableOnMouseUp = true;
    // The press lands on the centre, y = 50, so this is 20 pixels up: 20 / 200 of the range adds
    // 10.
    events.dragTo (slider, { 50.0f, 30.0f });
    EXPECT_NEAR (slider.getValue(), 60.0, 1e-6) << "still usable while the button is down";
    EXPECT_TRUE (slider.isEnabled());

    events.release();
    EXPECT_FALSE (slider.isEnabled());
    // The release uses the flag up, so enabling the slider later does not leave it due to be
    // disabled again.
    EXPECT_FALSE (slider.disableOnMouseUp);
    EXPECT_FALSE (slider.inputLocked);
    EXPECT_FALSE (slider.isAnimating()) << "no hold starts on that release";
}
} // namespace
