/*
 * Tests a BarButton from two sides: how it paints, and how it answers the mouse, the keyboard and
 * a stepped clock. The fixture owns one button; most painting tests configure it, fade its hover
 * if needed, render it over a magenta backdrop and then sample pixels or compare whole images.
 * Input tests put the button in a window on the desktop and send it events instead, stepping the
 * clock where a fade is watched. The text helpers are checked by themselves, and a preset display
 * test relies on one of them for the label it expects.
 */
#include "rig/MessagePump.h"
#include "ui/BarButton.h"
#include "ui/FontMakers.h"
#include "ui/Palette.h"
#include "ui/support/Animation.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Opaque, so a see-through body gives a predictable blend: the disabled cases work theirs out with
// overlaidWith on this colour.
const juce::Colour backdrop { 0xffff00ffu };   // shows what the button leaves uncovered
const juce::Colour teal { 0xff4cb3abu }, tealHover { 0xff74c5bbu }, paleTeal { 0xff97d4ccu };
const juce::Colour pink { 0xffd368acu }, pinkHoverColour { 0xffdc91c2u }, grey { 0xff4c4c4cu };
const juce::Colour white = juce::Colours::white;

class BarButtonTest : public WindowTest
{
protected:
    // The sample points below rest on this size: row 31 is the last one, column 60 the middle, and
    // the label is looked for in x 30 to 89.
    BarButtonTest() { button.setSize (120, 32); }

    /** Brings the hover to about `level` (to 1 exactly for 1) by a fade on the test clock. */
    void hoverTo (float level)
    {
        // The fade lasts 250 ms, so a level of 0.5 is stopped after 125 ms. A level of 1 gets 300
        // ms, past the end of the fade. Levels in between are approximate because the hover moves
        // in 16 ms steps.
        button.setHoverTarget (1.0f);
        runAnimations (button, clock, level >= 1.0f ? 300 : juce::roundToInt (level * 250.0f));
        // Without a new target the fade to 1 would go on. Aiming at the level already reached
        // leaves it no distance to cover.
        button.setHoverTarget (button.getHoverLevel());   // hold it there
        runAnimations (button, clock, 20);
    }

    juce::Image render() { return renderOver (button, backdrop); }

    BarButton button { "X", makeMontserratFont (16.0f) };
};

//==============================================================================
struct ColourCase
{
    // Names the saved picture, the failure message and, with dashes turned into underscores, the
    // test itself. GoogleTest needs those test names to be unique within the suite.
    const char* what;
    std::function<void (BarButton&)> configure;
    float hover;
    // The colour as it appears over the backdrop, so for a translucent body this is the blend, not
    // the paint colour.
    juce::Colour body;
    juce::Colour text;
};

class BarButtonColours : public BarButtonTest, public ::testing::WithParamInterface<ColourCase> {};

/** The body away from the label and the edges, and the label's strokes in its colour. */
TEST_P (BarButtonColours, BodyAndTextFollowStyleAndState)
{
    const auto& c = GetParam();
    // Wide letters with long strokes give many pixels in the pure text colour, not just softened
    // edges.
    button.setButtonText ("WWW");
    c.configure (button);
    if (c.hover > 0.0f)
        hoverTo (c.hover);

    const auto image = render();
    keepForLooking (image, juce::String ("bar-button-") + c.what);

    EXPECT_TRUE (areaNear (image, { 10, 10, 12, 12 }, c.body, 3)) << c.what;
    const juce::Rectangle<int> label { 30, 6, 60, 20 };
    // Counts pixels instead of probing one, since the exact place of a stroke depends on the font.
    // The tolerance is wider than the body's, to take in slightly blended stroke pixels.
    EXPECT_GT (countPixelsNear (image, label, c.text, 24), 15) << c.what << ": no label pixel in "
                                                                << describeColour (c.text);
}

// With the default of -1 the modeIndex property is not written at all. That is what sets
// "clip-no-mode" apart from "clip-mode-0": a missing mode must look like mode 0.
void role (BarButton& b, const char* name, int modeIndex = -1)
{
    b.roleColours = true;
    b.getProperties().set ("role", name);
    if (modeIndex >= 0)
        b.getProperties().set ("modeIndex", modeIndex);
}

void disable (BarButton& b) { b.setEnabled (false); }

// Each row gives the name, the setup, the hover level, the body and the text colour. A half hover
// lies midway between the idle and the hovered body. A disabled button shows Palette::background
// at alpha 140 of 255, about 55 percent, so some 45 percent of the backdrop comes through. This
// wins over role, toggle and hover, but a button with the qelStateMenuButton property keeps the
// colours of "hover-fill-idle" instead.
INSTANTIATE_TEST_SUITE_P (Styles, BarButtonColours, ::testing::Values (
    ColourCase { "plain", [] (BarButton&) {}, 0.0f, Palette::outlineGrey, Palette::buttonFill },
    ColourCase { "plain-toggled-on", [] (BarButton& b) { b.setToggleState (true, juce::dontSendNotification); },
                 0.0f, Palette::outlineGrey, Palette::textCream },
    ColourCase { "plain-selected", [] (BarButton& b) { b.setSelected (true); }, 0.0f, Palette::outlineGrey, Palette::textCream },
    ColourCase { "plain-light-text", [] (BarButton& b) { b.lightText = true; }, 0.0f, Palette::outlineGrey, Palette::textCream },
    ColourCase { "plain-hovered", [] (BarButton&) {}, 1.0f, Palette::outlineGrey, Palette::buttonFill },
    ColourCase { "hover-fill-idle", [] (BarButton& b) { b.hoverFill = true; }, 0.0f, Palette::buttonHighlight, Palette::buttonFill },
    ColourCase { "hover-fill-half", [] (BarButton& b) { b.hoverFill = true; }, 0.5f,
                 Palette::buttonHighlight.interpolatedWith (Palette::outlineGrey, 0.5f), Palette::buttonFill },
    ColourCase { "hover-fill-full", [] (BarButton& b) { b.hoverFill = true; }, 1.0f, Palette::outlineGrey, Palette::buttonFill },
    ColourCase { "clip-mode-0", [] (BarButton& b) { role (b, "clip", 0); }, 0.0f, Palette::controlGrey, white },
    ColourCase { "clip-no-mode", [] (BarButton& b) { role (b, "clip"); }, 0.0f, Palette::controlGrey, white },
    ColourCase { "clip-mode-1", [] (BarButton& b) { role (b, "clip", 1); }, 0.0f, teal, white },
    ColourCase { "clip-mode-2", [] (BarButton& b) { role (b, "clip", 2); }, 0.0f, white, teal },
    ColourCase { "clip-mode-2-light-text", [] (BarButton& b) { role (b, "clip", 2); b.lightText = true; }, 0.0f, white, white },
    ColourCase { "clean-mode-1-hovered", [] (BarButton& b) { role (b, "clean", 1); }, 1.0f, tealHover, white },
    ColourCase { "clean-mode-2-hovered", [] (BarButton& b) { role (b, "clean", 2); }, 1.0f, paleTeal, teal },
    ColourCase { "clean-mode-0-hovered", [] (BarButton& b) { role (b, "clean", 0); }, 1.0f, grey, white },
    ColourCase { "manual-off", [] (BarButton& b) { role (b, "manual"); }, 0.0f, Palette::controlGrey, white },
    ColourCase { "website-selected", [] (BarButton& b) { role (b, "website"); b.setSelected (true); }, 0.0f, pink, white },
    ColourCase { "shortcut-on", [] (BarButton& b) { role (b, "shortcut"); b.setToggleState (true, juce::dontSendNotification); },
                 0.0f, pink, white },
    ColourCase { "shortcut-on-hovered", [] (BarButton& b) { role (b, "shortcut"); b.setToggleState (true, juce::dontSendNotification); },
                 1.0f, pinkHoverColour, white },
    ColourCase { "manual-off-half-hovered", [] (BarButton& b) { role (b, "manual"); }, 0.5f,
                 Palette::controlGrey.interpolatedWith (grey, 0.5f), white },
    ColourCase { "teal-off", [] (BarButton& b) { role (b, "slotA"); }, 0.0f, Palette::controlGrey, white },
    ColourCase { "teal-without-role", [] (BarButton& b) { b.roleColours = true; b.setToggleState (true, juce::dontSendNotification); },
                 0.0f, teal, white },
    ColourCase { "teal-ignores-selected", [] (BarButton& b) { role (b, "slotA"); b.setSelected (true); }, 0.0f, Palette::controlGrey, white },
    ColourCase { "teal-on-hovered", [] (BarButton& b) { role (b, "slotA"); b.setToggleState (true, juce::dontSendNotification); },
                 1.0f, tealHover, white },
    ColourCase { "pink-hover-over-teal", [] (BarButton& b) { role (b, "slotA"); b.pinkHover = true; }, 1.0f, Palette::accentPink, white },
    ColourCase { "disabled", disable, 0.0f, backdrop.overlaidWith (Palette::background.withAlpha ((juce::uint8) 140)), Palette::textMuted },
    ColourCase { "disabled-role", [] (BarButton& b) { role (b, "clip", 1); b.setEnabled (false); }, 0.0f,
                 backdrop.overlaidWith (Palette::background.withAlpha ((juce::uint8) 140)), Palette::textMuted },
    ColourCase { "disabled-hovered-toggled", [] (BarButton& b) { b.setToggleState (true, juce::dontSendNotification); b.setEnabled (false); },
                 1.0f, backdrop.overlaidWith (Palette::background.withAlpha ((juce::uint8) 140)), Palette::textMuted },
    ColourCase { "disabled-state-menu-item", [] (BarButton& b) { b.getProperties().set ("qelStateMenuButton", true); b.setEnabled (false); },
                 0.0f, Palette::buttonHighlight, Palette::buttonFill }),
    [] (const ::testing::TestParamInfo<ColourCase>& caseInfo)
    {
        return juce::String (caseInfo.param.what).replaceCharacter ('-', '_').toStdString();
    });

TEST_F (BarButtonTest, ADisabledButtonOfADisabledParentLooksDisabled)
{
    juce::Component parent;
    parent.setSize (120, 32);
    parent.addAndMakeVisible (button);
    // The button's own flag is left on. juce::Component::isEnabled also asks the parents, so the
    // button must still paint itself as disabled.
    parent.setEnabled (false);
    EXPECT_TRUE (areaNear (render(), { 10, 10, 12, 12 }, backdrop.overlaidWith (Palette::background.withAlpha ((juce::uint8) 140)), 3));
}

//==============================================================================
TEST_F (BarButtonTest, HoverOutlineIsWhiteAtTheHoverLevelOnPlainButtonsOnly)
{
    hoverTo (1.0f);
    auto image = render();
    // A 1-pixel line on the half-pixel: full strength along the top edge's row 0.
    EXPECT_TRUE (pixelNear (image, 60, 0, white, 40)) << "top edge";
    EXPECT_TRUE (pixelNear (image, 60, 31, white, 40)) << "bottom edge";
    EXPECT_TRUE (pixelNear (image, 0, 16, white, 40)) << "left edge";

    for (const auto& off : std::initializer_list<std::function<void (BarButton&)>> {
             [] (BarButton& b) { b.hoverOutline = false; },
             [] (BarButton& b) { b.hoverFill = true; },
             [] (BarButton& b) { b.roleColours = true; } })
    {
        // A new button per setting keeps the settings from adding up. The fixture's hoverTo drives
        // its own button, so the fade is run by hand here.
        BarButton other { "X", makeMontserratFont (16.0f) };
        other.setSize (120, 32);
        off (other);
        other.setHoverTarget (1.0f);
        runAnimations (other, clock, 300);
        image = renderOver (other, backdrop);
        EXPECT_GT (colourDistance (pixelAt (image, 60, 0), white), 100) << "no outline";
    }
}

TEST_F (BarButtonTest, InnerBorderIsTwoPixelsOfPanelDark)
{
    button.innerBorder = true;
    // Without corner arcs the pixel at 1, 1 belongs to the border; a large radius would leave it
    // to the backdrop.
    button.setCornerRadius (0.0f);
    auto image = render();
    EXPECT_TRUE (pixelNear (image, 60, 1, Palette::panelDark, 3));
    EXPECT_TRUE (pixelNear (image, 60, 2, Palette::panelDark, 3));
    EXPECT_TRUE (pixelNear (image, 1, 1, Palette::panelDark, 3)) << "square corner";
    EXPECT_TRUE (pixelNear (image, 60, 0, Palette::outlineGrey, 3));
    EXPECT_TRUE (pixelNear (image, 60, 3, Palette::outlineGrey, 3));

    button.hideInnerBorder();
    EXPECT_TRUE (pixelNear (render(), 60, 1, Palette::outlineGrey, 3));
}

//==============================================================================
struct CornerCase
{
    const char* what;
    float topLeft, topRight, bottomRight, bottomLeft;
    bool topLeftRounded, topRightRounded, bottomRightRounded, bottomLeftRounded;
    float cornerSize;   // the one radius of every rounded corner
};

class BarButtonCorners : public BarButtonTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P (BarButtonCorners, RoundTheCornersWithARadiusAboveZeroAtTheLargestRadius)
{
    const auto& c = GetParam();
    button.setCornerRadii (c.topLeft, c.topRight, c.bottomRight, c.bottomLeft);
    const auto image = render();
    const auto w = button.getWidth() - 1, h = button.getHeight() - 1;

    // Inward from a corner: the pixel one step in lies wholly outside an arc of 8 or
    // more and the one two steps in wholly inside an arc below 8.
    struct Corner { int x, y, inX, inY; bool rounded; const char* name; };
    for (const auto& corner : { Corner { 0, 0, 1, 1, c.topLeftRounded, "top-left" },
                                Corner { w, 0, -1, 1, c.topRightRounded, "top-right" },
                                Corner { w, h, -1, -1, c.bottomRightRounded, "bottom-right" },
                                Corner { 0, h, 1, -1, c.bottomLeftRounded, "bottom-left" } })
    {
        // The outermost pixel tells a rounded corner from a square one; the steps inward below
        // then tell a large radius from a small one.
        EXPECT_TRUE (pixelNear (image, corner.x, corner.y, corner.rounded ? backdrop : Palette::outlineGrey, 3))
            << c.what << " " << corner.name;
        if (! corner.rounded)
            continue;
        // With a radius of 8, the pixel at 1, 1 ends at the point 2, 2, which is 6 away from the
        // arc's centre each way, 8.5 in all, so it lies outside. With a radius of 6, the pixel at
        // 2, 2 begins 4 away each way, 5.7 in all, so it lies inside.
        if (c.cornerSize >= 8.0f)
            EXPECT_TRUE (pixelNear (image, corner.x + corner.inX, corner.y + corner.inY, backdrop, 3)) << c.what << " " << corner.name;
        else
            EXPECT_TRUE (pixelNear (image, corner.x + 2 * corner.inX, corner.y + 2 * corner.inY, Palette::outlineGrey, 3))
                << c.what << " " << corner.name;
    }
}

// The row with 4 and 8 shows the shared radius: with its own 4 the top-left corner would partly
// cover the pixel at 1, 1, while the expected 8 leaves it to the backdrop. A zero stays square
// beside rounded corners.
INSTANTIATE_TEST_SUITE_P (Radii, BarButtonCorners, ::testing::Values (
    CornerCase { "default 12", 12, 12, 12, 12, true, true, true, true, 12 },
    CornerCase { "top only", 12, 12, 0, 0, true, true, false, false, 12 },
    CornerCase { "small top-left uses the larger", 4, 8, 0, 0, true, true, false, false, 8 },
    CornerCase { "small alone", 4, 0, 0, 0, true, false, false, false, 4 },
    CornerCase { "bottom-right only", 0, 0, 6, 0, false, false, true, false, 6 },
    CornerCase { "square", 0, 0, 0, 0, false, false, false, false, 0 }),
    [] (const ::testing::TestParamInfo<CornerCase>& caseInfo)
    {
        return juce::String (caseInfo.param.what).replaceCharacters (" -", "__").toStdString();
    });

//==============================================================================
TEST_F (BarButtonTest, HoverFadesLinearlyOver250MsFromWhereverItIs)
{
    juce::Component window;
    window.setSize (200, 60);
    button.setTopLeftPosition (10, 10);
    window.addAndMakeVisible (button);
    DesktopWindow shown (window);
    InputEvents events (shown);

    // The level moves on the 16 ms ticks: at 100 ms the last tick was at 96 ms.
    events.moveTo (button);
    // 96 of 250 ms give 0.384, which the tolerance of 0.02 accepts as 0.4.
    runAnimations (window, clock, 100);
    EXPECT_NEAR (button.getHoverLevel(), 0.4f, 0.02f);

    events.moveTo (window, { 190.0f, 50.0f });
    // A new fade takes the full 250 ms however short its way is, so half of that brings 0.384 down
    // to about 0.19. At the speed of a full fade the level would have reached 0 already.
    runAnimations (window, clock, 125);
    EXPECT_NEAR (button.getHoverLevel(), 0.2f, 0.02f);
    runAnimations (window, clock, 140);
    EXPECT_FLOAT_EQ (button.getHoverLevel(), 0.0f);
    EXPECT_FALSE (button.isAnimating()) << "the timer stops when the fade ends";
}

TEST_F (BarButtonTest, ALockedHoverStaysWhenTheMouseLeaves)
{
    juce::Component window;
    window.setSize (200, 60);
    window.addAndMakeVisible (button);
    DesktopWindow shown (window);
    InputEvents events (shown);
    // The lock holds the level against leaving, not entering: the fade in still has to run for the
    // final 1 to be reached.
    button.hoverLocked = true;

    events.moveTo (button);
    runAnimations (window, clock, 300);
    events.moveTo (window, { 190.0f, 50.0f });
    runAnimations (window, clock, 300);
    EXPECT_FLOAT_EQ (button.getHoverLevel(), 1.0f);
}

TEST_F (BarButtonTest, ARightPressIsReportedOnceAndNeverClicks)
{
    juce::Component window;
    window.setSize (200, 60);
    window.addAndMakeVisible (button);
    DesktopWindow shown (window);
    InputEvents events (shown);

    // Makes the toggle state a second witness: a right press taken as a click would flip it too.
    button.setClickingTogglesState (true);
    int clicks = 0, rightClicks = 0;
    button.onClick = [&] { ++clicks; };
    button.onRightClick = [&] (const juce::MouseEvent& e)
    {
        ++rightClicks;
        EXPECT_TRUE (e.mods.isRightButtonDown());
    };

    events.click (button, InputEvents::right);
    EXPECT_EQ (rightClicks, 1);
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_FALSE (button.isDown());

    // The counterpart: a left click on the same button does click and toggle, so the zeros above
    // do not come from events that miss it.
    events.click (button);
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (rightClicks, 1);
    EXPECT_TRUE (button.getToggleState());
}

TEST_F (BarButtonTest, ItsCallbacksTellAClickFromAToggleSetFromOutside)
{
    // The user's click turns the state on, which the second step needs: JUCE notifies about
    // setting it to false only if that is a change.
    button.setClickingTogglesState (true);
    std::vector<bool> fromUser;
    button.onClick = [&] { fromUser.push_back (button.isRunningUserClick()); };

    // A key's click, or an accessibility press; the mouse's click takes the same way in.
    button.triggerClick();
    // juce::Button::triggerClick posts a message and returns, so onClick runs once the messages
    // are pumped.
    pumpMessages (20);
    button.setToggleState (false, juce::sendNotificationSync); // as an attachment does

    EXPECT_EQ (fromUser, (std::vector<bool> { true, false }));
}

TEST_F (BarButtonTest, SpaceAndReturnDoNothingOnAFocusedButton)
{
    juce::Component window;
    window.setSize (200, 60);
    window.addAndMakeVisible (button);
    DesktopWindow shown (window);
    InputEvents events (shown);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    // Fatal if it fails: without the focus the keys would go elsewhere and a count of 0 would
    // prove nothing.
    ASSERT_TRUE (shown.focus (button));
    events.pressKey (juce::KeyPress (juce::KeyPress::spaceKey));
    events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (clicks, 0);
}

//==============================================================================
TEST (BarButtonShortenToWidth, KeepsTheLongestFittingPrefixWithAnEllipsis)
{
    const auto font = makeMontserratFont (16.0f);
    const auto width = [&] (const juce::String& s) { return font.getStringWidthFloat (s); };

    EXPECT_EQ (BarButton::shortenToWidth (font, "", 500.0f), "");
    // Far too narrow gives an empty text. One pixel less than the ellipsis, further down, still
    // gives the ellipsis, so the result can be slightly wider than asked.
    EXPECT_EQ (BarButton::shortenToWidth (font, "Default", 0.5f), "");
    EXPECT_EQ (BarButton::shortenToWidth (font, "Default", width ("Default")), "Default") << "exactly fits";
    EXPECT_EQ (BarButton::shortenToWidth (font, "Default", width ("...")), "...");
    EXPECT_EQ (BarButton::shortenToWidth (font, "Default", width ("...") - 1.0f), "...");
    // There is just too little room for the W, and the remaining "Hello " loses its space before
    // it gets the dots.
    EXPECT_EQ (BarButton::shortenToWidth (font, "Hello World", width ("Hello W...") - 0.01f), "Hello...")
        << "trailing space dropped before the ellipsis";

    const juce::String name { "Perfect Voice Leveler with a long tail" };
    // Starts just above the ellipsis's own width and stops below the full name, so each result
    // must be shortened and must fit.
    for (float maxWidth = width ("...") + 1.0f; maxWidth < width (name); maxWidth += 7.0f)
    {
        const auto shortened = BarButton::shortenToWidth (font, name, maxWidth);
        ASSERT_TRUE (shortened.endsWith ("...")) << maxWidth;
        EXPECT_LE (width (shortened), maxWidth) << shortened;
        const auto prefix = shortened.dropLastCharacters (3);
        EXPECT_TRUE (name.startsWith (prefix)) << shortened;
        // One character more would not fit (the longest prefix).
        const auto longer = name.substring (0, prefix.length() + 1).trimEnd() + "...";
        // When the next character is a space, trimming gives the same prefix again, as with
        // "Perfect" and "Perfect ", so there is no longer text to measure.
        if (name.substring (0, prefix.length() + 1).trimEnd() != prefix)
        {
            EXPECT_GT (width (longer), maxWidth) << shortened;
        }
    }
}

TEST (BarButtonMeasureLabelWidth, IsTheCeilingOfTheTextWidth)
{
    const auto font = makeMontserratFont (16.0f);
    EXPECT_EQ (BarButton::measureLabelWidth (font, ""), 0);
    EXPECT_EQ (BarButton::measureLabelWidth (font, "Default"), (int) std::ceil (font.getStringWidthFloat ("Default")));
}

//==============================================================================
/** A preset display next to a plain button whose text is exactly the expected label:
    their pixels must agree. */
class BarButtonPresetDisplay : public BarButtonTest
{
protected:
    // Takes size and font from the fixture's button and leaves the other settings at their
    // defaults, so that the label decides the result. Callers compare with a tolerance of 0.
    juce::Image renderPlainWithText (const juce::String& text)
    {
        BarButton plain { text, button.font };
        plain.setSize (button.getWidth(), button.getHeight());
        return renderOver (plain, backdrop);
    }
};

TEST_F (BarButtonPresetDisplay, AFittingNameIsDrawnCentredBetweenTwoSpaces)
{
    button.getProperties().set ("isPresetDisplay", true);
    button.getProperties().set ("presetName", "Smooth");
    EXPECT_TRUE (imagesNear (render(), renderPlainWithText (" Smooth "), 0));
}

TEST_F (BarButtonPresetDisplay, AnEmptyPresetNameShowsTheTrimmedButtonText)
{
    button.getProperties().set ("isPresetDisplay", true);
    button.getProperties().set ("presetName", "");
    // The outer spaces are cut and one is put back on each side; the space between the words
    // stays.
    button.setButtonText ("   Kick Attack  ");
    EXPECT_TRUE (imagesNear (render(), renderPlainWithText (" Kick Attack "), 0));
}

TEST_F (BarButtonPresetDisplay, ALongNameIsShortenedWithinTheSpaces)
{
    button.setSize (160, 32);
    const juce::String name { "User/Perfect Voice Leveler for long sessions" };
    button.getProperties().set ("isPresetDisplay", true);
    button.getProperties().set ("presetName", name);

    // The space on each side takes its share of the 160 pixels before the name is shortened.
    const auto room = 160.0f - 2.0f * button.font.getStringWidthFloat (" ");
    const auto shortened = BarButton::shortenToWidth (button.font, name, room);
    ASSERT_TRUE (shortened.endsWith ("..."));
    const auto image = render();
    keepForLooking (image, "bar-button-preset-display-long");

    BarButton plain { " " + shortened + " ", button.font };
    plain.setSize (160, 32);
    EXPECT_TRUE (imagesNear (image, renderOver (plain, backdrop), 0));
}

TEST_F (BarButtonPresetDisplay, TextPaddingInsetsTheLabel)
{
    button.setSize (160, 32);
    button.textPadding = 20;
    // Left-aligned text begins right at the inset, at x 20. Centred text could leave the strip
    // before it empty without any padding.
    button.justification = juce::Justification::centredLeft;
    button.setButtonText ("WWW");
    const auto image = render();
    // Covers x 4 to 19, up to the end of the padding. Its corner at 4, 6 is 10 pixels from the
    // centre of a 12-pixel arc, so such a corner would not cut into it.
    EXPECT_TRUE (areaNear (image, juce::Rectangle<int> (4, 6, 16, 20), Palette::outlineGrey, 3))
        << "nothing drawn in the padding";
    EXPECT_GT (countPixelsNear (image, { 20, 6, 30, 20 }, Palette::buttonFill, 24), 15);
}
} // namespace
