// The styled toggle: its colours in every state, the inverted look, the crossfade's end
// points on the test clock, and that it animates only while a fade runs.

#include "ui/Palette.h"
#include "ui/StyledButton.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "rig/MessagePump.h"
#include "rig/RepaintCounter.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Holds one button that the tests paint on demand. Painting is also what makes the button notice a
// new state and start its fade, and the fade then moves with the test clock, so each test has to
// paint, advance and paint again in that order.
class StyledButtons : public WindowTest
{
protected:
    StyledButtons()
    {
        // The sampling points depend on this size: y 18 is half of the height 36, and x 8 lies
        // left of the area from x 20 on where the label is looked for.
        button.setSize (120, 36);
        button.setVisible (true);
    }

    /** The body where no text is drawn. */
    juce::Colour bodyPixel() { return pixelAt (renderComponent (button), 8, 18); }

    // A member, so it outlives the local windows that some tests add it to.
    StyledButton button { "Knee" };
};

TEST_F (StyledButtons, ColoursFollowToggleHoverAndPress)
{
    const auto white = juce::Colours::white;
    // Inverting swaps the on and off looks: a button that is on and inverted expects the light
    // body of one that is off. Pressed wins over hovered, as the third row sets both and expects
    // the pressed colour.
    const struct
    {
        bool toggle, inverted, highlighted, down;
        juce::Colour body, text;
    } cases[] = {
        { false, false, false, false, Palette::textLight, Palette::deepTeal },
        { false, false, true, false, Palette::accentBlue, Palette::deepTeal },
        { false, false, true, true, Palette::accentTeal, Palette::deepTeal },
        { true, false, false, false, Palette::deepTeal, white },
        { true, false, true, false, juce::Colour (0xff546c78u), white },
        { true, false, false, true, Palette::accentTeal, white },
        { false, true, false, false, Palette::deepTeal, white },   // looks on while off
        { true, true, false, false, Palette::textLight, Palette::deepTeal },
        { true, true, true, false, Palette::accentBlue, Palette::deepTeal },
    };
    for (const auto& c : cases)
    {
        button.setToggleState (c.toggle, juce::dontSendNotification);
        // Written for every row, false included, because the same button goes through the whole
        // table and would keep the last value.
        button.getProperties().set ("invertToggleVisual", c.inverted);
        // Asks for the target colours directly, so no paint or fade comes between the state and
        // the result.
        const auto colours = button.stateColours (c.highlighted, c.down);
        EXPECT_EQ (colours.body, c.body) << describeColour (colours.body) << " toggle " << c.toggle << " inverted "
                                         << c.inverted << " highlighted " << c.highlighted << " down " << c.down;
        EXPECT_EQ (colours.text, c.text) << describeColour (colours.text);
    }
    EXPECT_EQ (StyledButton::hoveredOnColour(), juce::Colour (0xff546c78u));
}

TEST_F (StyledButtons, FirstPaintShowsTheStateWithoutAFade)
{
    // Set before anything is painted: there is no earlier look to fade from, so the first image
    // already has the final colours.
    button.setToggleState (true, juce::dontSendNotification);
    const auto image = renderComponent (button);
    keepForLooking (image, "styled-button-on");
    EXPECT_TRUE (pixelNear (image, 8, 18, Palette::deepTeal, 0));
    EXPECT_TRUE (pixelNear (image, 0, 0, juce::Colours::transparentBlack, 0)) << "rounded corner";
    // The threshold of 24 also counts nearly white pixels, since smoothed glyph edges blend into
    // the body.
    EXPECT_GT (countPixelsNear (image, { 20, 6, 80, 24 }, juce::Colours::white, 24), 20) << "white label";
    EXPECT_FALSE (button.isAnimating());
}

TEST_F (StyledButtons, AStateChangeCrossfadesOverAQuarterSecond)
{
    // This first paint is needed: without it the next one would be the first, and would show the
    // new state without a fade.
    EXPECT_EQ (bodyPixel(), Palette::textLight);
    button.setToggleState (true, juce::dontSendNotification);

    // This paint starts the fade, so it has to come before the clock moves; otherwise the 125 ms
    // below would pass before the fade began.
    EXPECT_EQ (bodyPixel(), Palette::textLight) << "the fade starts where the button was";
    EXPECT_TRUE (button.isAnimating());
    EXPECT_EQ (button.getCurrentTextColour(), Palette::deepTeal);

    // 125 of 250 ms is the midpoint; a distance of 1 allows for rounding in the colour channels.
    clock.advance (125);
    const auto halfway = Palette::textLight.interpolatedWith (Palette::deepTeal, 0.5f);
    EXPECT_TRUE (colourDistance (bodyPixel(), halfway) <= 1) << describeColour (bodyPixel());

    // 125 + 140 = 265 ms, a little past the end, so that a tick can land after the fade is over
    // and stop the timer.
    runAnimations (button, clock, 140);
    EXPECT_EQ (bodyPixel(), Palette::deepTeal);
    EXPECT_EQ (button.getCurrentTextColour(), juce::Colours::white);
    EXPECT_FALSE (button.isAnimating()) << "the timer stops with the fade";
}

TEST_F (StyledButtons, AnIdleButtonNeverRepaints)
{
    renderComponent (button);
    button.setToggleState (true, juce::dontSendNotification);
    // Starts the fade before the counter exists, so what is counted comes from the ticks and not
    // from the state change.
    renderComponent (button);
    const RepaintCounter repaints (button);
    runAnimations (button, clock, 300);
    EXPECT_GT (repaints.count(), 10) << "each tick of the fade repaints";

    // The count is frozen once the fade is over; two more seconds on the clock must add nothing to
    // it.
    const auto afterFade = repaints.count();
    runAnimations (button, clock, 2000);
    EXPECT_EQ (repaints.count(), afterFade);
}
} // namespace

namespace
{
TEST_F (StyledButtons, RealPointerHoverAndPressFadeToTheirColours)
{
    juce::Component window;
    window.setSize (200, 80);
    button.setBounds (40, 22, 120, 36);
    window.addAndMakeVisible (button);
    DesktopWindow shown (window);
    InputEvents events (shown);
    // Records the resting look, so that the first hover has something to fade from.
    renderComponent (button);

    // The repaint each event asks for starts the fade; then it runs its course.
    const auto settledBody = [this]
    {
        renderComponent (button);
        runAnimations (button, clock, 300);
        return bodyPixel();
    };

    events.moveTo (button);
    EXPECT_EQ (settledBody(), Palette::accentBlue) << "hovered while off";
    events.press (button);
    EXPECT_EQ (settledBody(), Palette::accentTeal) << "pressed";
    // Clicking does not toggle a JUCE button unless asked to, so after the release the button is
    // still off and fades back to the light body.
    events.release();
    events.leaveWindow();
    EXPECT_EQ (settledBody(), Palette::textLight) << "back to rest";
}

TEST_F (StyledButtons, ItsCallbacksTellTheUsersClicksFromAToggleSetFromOutside)
{
    juce::Component window;
    window.setSize (200, 80);
    button.setBounds (40, 22, 120, 36);
    button.setClickingTogglesState (true);
    window.addAndMakeVisible (button);
    DesktopWindow shown (window);
    InputEvents events (shown);

    std::vector<bool> fromUser;
    // Reads the flag inside the callback, because it is already false again once the click is
    // over.
    button.onClick = [this, &fromUser] { fromUser.push_back (button.isRunningUserClick()); };

    events.click (button);
    // The return key goes to the component with keyboard focus; without it the second entry would
    // be missing.
    ASSERT_TRUE (shown.focus (button));
    events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (20); // a key's click arrives as a posted message
    button.setToggleState (! button.getToggleState(), juce::sendNotificationSync); // as an attachment does

    // In order: the mouse click, the return key, and the toggle set from code, which also reaches
    // onClick because it is sent with a notification.
    EXPECT_EQ (fromUser, (std::vector<bool> { true, true, false }));
    EXPECT_FALSE (button.isRunningUserClick());
}
} // namespace
