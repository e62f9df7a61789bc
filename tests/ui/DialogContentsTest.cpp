/*
 * Checks the texts, looks, layout and input handling of the confirm and preset-name dialog
 * contents, along with the scrolling message label and the text measure. The layout tests build a
 * content without a window and compare its bounds with fixed numbers or with widths measured
 * afresh from the same fonts. The input tests put a component into a DesktopWindow and drive it
 * through InputEvents; they declare component, window and events in that order, so that each is
 * destroyed before what it refers to. The rendering tests draw a component into an image and look
 * at its pixels, mostly by searching for near-white text on black.
 */
#include "ui/ConfirmContent.h"
#include "ui/DialogTextWidth.h"
#include "ui/FontMakers.h"
#include "ui/PresetNameContent.h"
#include "rig/MessagePump.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
using QelDialog::ConfirmContent;
using QelDialog::PresetNameContent;
using Qelvar::ui::ModalMessageLabel;

const juce::Colour cream { 0xfff2f0e9u };

juce::String repeated (const char* text, int times) { return juce::String::repeatedString (text, times); }

// Long enough to reach the confirm dialog's height limit, which the scrolling tests rely on.
const juce::String longMessage = repeated ("The preset could not be written to its folder. ", 30);
// Has no space to break at, so it can only wrap by being split inside the word.
const juce::String oneLongWord = repeated ("W", 400);

// The brand label is 10 pixels wider than its measured text, and the title starts where it ends.
// The font must match the one the label uses, or the expected bounds drift.
int brandWidthFor (const juce::String& brand) { return measureDialogTextWidth (brand, makeMontserratBoldFont (16.0f)) + 10; }

using DialogContentsTest = WindowTest;

//==============================================================================
TEST_F (DialogContentsTest, ConfirmShowsBrandTitleMessageAndUpperCasedButtons)
{
    ConfirmContent content ("Delete Preset", "Delete \"Warm Bus\"?", "Delete", "Cancel");

    // Two spaces stand before the bar here and one in the preset-name dialog, so the two brand
    // widths differ and are measured separately.
    EXPECT_EQ (content.brandLabel.getText(), "Qelvar  |");
    EXPECT_EQ (content.titleLabel.getText(), "Delete Preset");
    EXPECT_EQ (content.messageLabel.getText(), "Delete \"Warm Bus\"?");
    EXPECT_EQ (content.confirmButton.getButtonText(), "DELETE");
    EXPECT_EQ (content.cancelButton.getButtonText(), "CANCEL");
    EXPECT_TRUE (content.cancelButton.isVisible());

    EXPECT_EQ (content.brandLabel.getFont().getTypefaceName(), makeMontserratBoldFont (16.0f).getTypefaceName());
    EXPECT_EQ (content.brandLabel.getFont().getHeight(), 16.0f);
    EXPECT_EQ (content.titleLabel.getFont().getTypefaceName(), makeMontserratFont (16.0f).getTypefaceName());
    EXPECT_EQ (content.brandLabel.findColour (juce::Label::textColourId), cream);
    EXPECT_EQ (content.titleLabel.findColour (juce::Label::textColourId), cream);
    EXPECT_EQ (content.messageLabel.findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_EQ (content.brandLabel.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (content.messageLabel.getJustificationType(), juce::Justification::centred);

    for (auto* button : { &content.confirmButton, &content.cancelButton })
    {
        EXPECT_FALSE (button->innerBorder);
        EXPECT_TRUE (button->lightText);
        EXPECT_TRUE (button->roleColours);
        EXPECT_TRUE (button->pinkHover);
        EXPECT_EQ (button->getCornerRadii().topLeft, 12.0f);
        EXPECT_EQ (button->getCornerRadii().bottomRight, 12.0f);
    }
    EXPECT_EQ (content.dialogLookAndFeel.findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xff4c4c4cu));
    EXPECT_FALSE (content.isOpaque());
    EXPECT_TRUE (content.acceptsReturnKey (juce::KeyPress (juce::KeyPress::returnKey)));
}

// Label texts as passed in and as shown. An empty confirm text becomes "OK"; an empty cancel text
// leaves the button its "CANCEL" text but hides it.
struct ButtonLabelCase
{
    const char* confirm;
    const char* cancel;
    const char* confirmShown;
    const char* cancelShown;
    bool cancelVisible;
    // Left edge of the confirm button in the 480-pixel dialog. Two buttons of 128 with 20 between
    // them take 276, so the pair starts at (480 - 276) / 2 = 102; a lone button starts at (480 -
    // 128) / 2 = 176.
    int confirmX;
};

class ConfirmButtonLabels : public DialogContentsTest, public ::testing::WithParamInterface<ButtonLabelCase> {};

TEST_P (ConfirmButtonLabels, DefaultsUpperCaseAndCentring)
{
    const auto& c = GetParam();
    ConfirmContent content ("Title", "Message", juce::String::fromUTF8 (c.confirm), juce::String::fromUTF8 (c.cancel));

    EXPECT_EQ (content.confirmButton.getButtonText(), juce::String::fromUTF8 (c.confirmShown));
    EXPECT_EQ (content.cancelButton.getButtonText(), juce::String::fromUTF8 (c.cancelShown));
    EXPECT_EQ (content.cancelButton.isVisible(), c.cancelVisible);
    EXPECT_EQ (content.confirmButton.getBounds(), juce::Rectangle<int> (c.confirmX, content.getHeight() - 54, 128, 32));
    // Where a hidden cancel button lies is left open.
    if (c.cancelVisible)
    {
        EXPECT_EQ (content.cancelButton.getBounds(), juce::Rectangle<int> (c.confirmX + 148, content.getHeight() - 54, 128, 32));
    }
}

INSTANTIATE_TEST_SUITE_P (Labels, ConfirmButtonLabels,
                          ::testing::Values (ButtonLabelCase { "Delete", "Cancel", "DELETE", "CANCEL", true, 102 },
                                             ButtonLabelCase { "", "No", "OK", "NO", true, 102 },
                                             ButtonLabelCase { "Ok", "", "OK", "CANCEL", false, 176 },
                                             ButtonLabelCase { "", "", "OK", "CANCEL", false, 176 },
                                             ButtonLabelCase { "save all", "keep", "SAVE ALL", "KEEP", true, 102 }));

//==============================================================================
struct HeightCase
{
    const char* what;
    juce::String message;
    // A fixed number marks a case held at a limit: 180 for short messages, 360 for long ones.
    int expectedHeight;   // 0: the message's own height plus 112
};

class ConfirmHeight : public DialogContentsTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P (ConfirmHeight, FollowsTheMessageWithinLimits)
{
    const auto& c = GetParam();
    ConfirmContent content ("Title", c.message, "OK", "Cancel");

    // 452 is the dialog's width of 480 less 14 on each side, the width the message label really
    // gets. Measuring at another width would wrap the text differently.
    const auto textHeight = content.messageLabel.getTextHeightForWidth (452);
    // The 112 are 46 above the message and 66 below it. With the limits of 180 and 360 the message
    // area is therefore between 68 and 248 pixels high.
    const auto expected = c.expectedHeight != 0 ? c.expectedHeight : textHeight + 112;
    EXPECT_EQ (content.getWidth(), 480) << c.what;
    EXPECT_EQ (content.getHeight(), expected) << c.what;

    const auto h = content.getHeight();
    EXPECT_EQ (content.messageLabel.getBounds(), juce::Rectangle<int> (14, 46, 452, h - 112)) << c.what;
    // Between the limits the label is exactly as high as its text, so there is nothing to scroll.
    if (c.expectedHeight == 0)
    {
        EXPECT_EQ (content.messageLabel.getHeight(), textHeight) << c.what;
    }

    // Brand and title share 456 pixels, the dialog's width less 12 on each side; whatever the
    // brand takes is missing from the title.
    const auto brandWidth = brandWidthFor ("Qelvar  |");
    EXPECT_EQ (content.brandLabel.getBounds(), juce::Rectangle<int> (12, 6, brandWidth, 28)) << c.what;
    EXPECT_EQ (content.titleLabel.getBounds(), juce::Rectangle<int> (12 + brandWidth, 6, 456 - brandWidth, 28)) << c.what;
}

INSTANTIATE_TEST_SUITE_P (Messages, ConfirmHeight,
                          ::testing::Values (HeightCase { "empty", {}, 180 },
                                             HeightCase { "one line", "Saved.", 180 },
                                             HeightCase { "five lines", repeated ("A question of some length. ", 12), 0 },
                                             HeightCase { "very long", longMessage, 360 },
                                             HeightCase { "one long word", oneLongWord, 0 }));

TEST_F (DialogContentsTest, EmptyMessageNeedsOnlyTheMargin)
{
    ModalMessageLabel label;
    // With no lines to count, only the fixed 4 pixels remain, which every measured height
    // contains.
    EXPECT_EQ (label.getTextHeightForWidth (452), 4);
}

struct ResizeCase
{
    int width, height;
    // The width of `brand` is a placeholder that the test ignores.
    juce::Rectangle<int> brand, message, confirm, cancel;
};

class ConfirmResize : public DialogContentsTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P (ConfirmResize, LayoutFormulaHoldsAtAnySize)
{
    const auto& c = GetParam();
    ConfirmContent content ("Title", "Message", "Yes", "No");
    // Replaces the size the constructor chose, so even sizes the dialog would not pick for itself
    // are laid out.
    content.setSize (c.width, c.height);

    // The brand's width depends on the font, so only its position and height are compared.
    EXPECT_EQ (content.brandLabel.getBounds().withWidth (0), c.brand.withWidth (0));
    EXPECT_EQ (content.messageLabel.getBounds(), c.message);
    EXPECT_EQ (content.confirmButton.getBounds(), c.confirm);
    EXPECT_EQ (content.cancelButton.getBounds(), c.cancel);
}

// At width 301 the centring divides whole numbers: (301 - 276) / 2 gives 12. At 200 by 30 the same
// formulas go negative for the buttons, x (200 - 276) / 2 = -38 and y 30 - 54 = -24, while the
// message height stops at 0. The brand shrinks to 18 there, and the message still starts 12 below
// it, at 6 + 18 + 12 = 36.
INSTANTIATE_TEST_SUITE_P (Sizes, ConfirmResize,
                          ::testing::Values (ResizeCase { 480, 200, { 12, 6, 0, 28 }, { 14, 46, 452, 88 }, { 102, 146, 128, 32 }, { 250, 146, 128, 32 } },
                                             ResizeCase { 301, 120, { 12, 6, 0, 28 }, { 14, 46, 273, 8 }, { 12, 66, 128, 32 }, { 160, 66, 128, 32 } },
                                             ResizeCase { 200, 30, { 12, 6, 0, 18 }, { 14, 36, 172, 0 }, { -38, -24, 128, 32 }, { 110, -24, 128, 32 } }));

//==============================================================================
TEST_F (DialogContentsTest, PresetNameShowsItsTextsAndLayout)
{
    PresetNameContent content ("Save Preset", "Name the preset.", "Warm Bus");

    EXPECT_EQ (content.brandLabel.getText(), "Qelvar |");
    EXPECT_EQ (content.titleLabel.getText(), "Save Preset");
    EXPECT_EQ (content.messageLabel.getText(), "Name the preset.");
    EXPECT_EQ (content.acceptButton.getButtonText(), "SAVE");
    EXPECT_EQ (content.cancelButton.getButtonText(), "CANCEL");
    EXPECT_EQ (content.textField.getText(), "Warm Bus");
    EXPECT_EQ (content.textField.getJustificationType(), juce::Justification::centred);
    EXPECT_FALSE (content.textField.isMultiLine());
    EXPECT_FALSE (content.textField.getReturnKeyStartsNewLine());
    EXPECT_EQ (content.textField.findColour (juce::TextEditor::highlightColourId), juce::Colour (0x42d368acu));
    EXPECT_EQ (content.textField.findColour (juce::CaretComponent::caretColourId), juce::Colour (0xffd368acu));
    EXPECT_TRUE (content.acceptsReturnKey (juce::KeyPress (juce::KeyPress::returnKey)));

    // One line of Montserrat 16 needs 20 pixels here; anything up to two lines keeps
    // the message block at its 36-pixel minimum, so the layout below holds for both.
    ASSERT_LE (content.messageLabel.getTextHeightForWidth (616), 24);
    // The constructor has already set this size; the test never calls setSize.
    EXPECT_EQ (content.getBounds().getWidth(), 640);
    EXPECT_EQ (content.getHeight(), 224);
    const auto brandWidth = brandWidthFor ("Qelvar |");
    EXPECT_EQ (content.brandLabel.getBounds(), juce::Rectangle<int> (12, 6, brandWidth, 36));
    EXPECT_EQ (content.titleLabel.getBounds(), juce::Rectangle<int> (12 + brandWidth, 6, 616 - brandWidth, 36));
    // These positions follow from a gap of 23 above the message block and below the field: 54 + 23
    // = 77 for the label, 56 + 23 + 36 = 115 for the field, and 115 + 32 + 23 = 170 for the
    // buttons.
    EXPECT_EQ (content.messageLabel.getBounds(), juce::Rectangle<int> (12, 77, 616, 24));
    EXPECT_EQ (content.textField.getBounds(), juce::Rectangle<int> (24, 115, 592, 32));
    EXPECT_EQ (content.acceptButton.getBounds(), juce::Rectangle<int> (182, 170, 128, 32));
    EXPECT_EQ (content.cancelButton.getBounds(), juce::Rectangle<int> (330, 170, 128, 32));
}

struct NameLayoutCase
{
    const char* what;
    juce::String message;
    int width, height;
    int messageHeight;   // the label's height (messageH - 12)
    // Half of the height that header, message block, field and button row leave free. At 224 with
    // a block of 36 that is (224 - 142 - 36) / 2 = 23, and at 300 it is 61. At 150 the sum would
    // be negative, and the gap stays at 0.
    int gap;
};

class PresetNameLayout : public DialogContentsTest, public ::testing::WithParamInterface<NameLayoutCase> {};

TEST_P (PresetNameLayout, MessageAndFieldShareTheMiddle)
{
    const auto& c = GetParam();
    PresetNameContent content ("Save Preset", c.message, {});
    content.setSize (c.width, c.height);

    // The label sits 6 pixels inside its block at top and bottom, hence the 12.
    const auto messageH = c.messageHeight + 12;
    EXPECT_EQ (content.messageLabel.getBounds(), juce::Rectangle<int> (12, 54 + c.gap, c.width - 24, c.messageHeight)) << c.what;
    EXPECT_EQ (content.textField.getBounds(), juce::Rectangle<int> (24, 56 + c.gap + messageH, c.width - 48, 32)) << c.what;
    EXPECT_EQ (content.acceptButton.getPosition(), juce::Point<int> ((c.width - 276) / 2, c.height - 54)) << c.what;
}

// The six repeated sentences would need more room than they get: the block stops at 48, the label
// at 36, and the gap drops to (224 - 142 - 48) / 2 = 17.
INSTANTIATE_TEST_SUITE_P (Sizes, PresetNameLayout,
                          ::testing::Values (NameLayoutCase { "one line", "Name it.", 640, 224, 24, 23 },
                                             NameLayoutCase { "taller", "Name it.", 640, 300, 24, 61 },
                                             NameLayoutCase { "two lines limited", repeated ("A name for this preset, please. ", 6), 640, 224, 36, 17 },
                                             NameLayoutCase { "cramped", "Name it.", 500, 150, 24, 0 }));

//==============================================================================
TEST_F (DialogContentsTest, MeasuredWidthCountsOnlyVisibleGlyphs)
{
    const auto font = makeMontserratBoldFont (16.0f);
    EXPECT_EQ (measureDialogTextWidth ({}, font), 0);
    EXPECT_EQ (measureDialogTextWidth ("   ", font), 0);
    // Trailing spaces draw nothing and add nothing, whereas the next check shows that a space
    // before a visible bar does count, since it pushes the bar to the right.
    EXPECT_EQ (measureDialogTextWidth ("Qelvar   ", font), measureDialogTextWidth ("Qelvar", font));
    EXPECT_GT (measureDialogTextWidth ("Qelvar  |", font), measureDialogTextWidth ("Qelvar |", font));
    EXPECT_LE (measureDialogTextWidth ("Qelvar", font), (int) std::ceil (font.getStringWidthFloat ("Qelvar")));
    // A measure that returned 0 would pass the upper bound above, so a lower bound is needed too.
    EXPECT_GT (measureDialogTextWidth ("Qelvar", font), 40);
}

//==============================================================================
/** A dialog content in a window of its own, for real clicks, keys and wheel turns. */
class DialogContentWindow : public DialogContentsTest
{
protected:
    juce::MouseWheelDetails smoothWheel (float deltaY)
    {
        // The empty braces zero the fields not set below, so no sideways or inverted movement
        // slips in.
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        details.isSmooth = true;
        return details;
    }
};

TEST_F (DialogContentWindow, ButtonsAnswerRealClicks)
{
    ConfirmContent content ("Delete Preset", "Delete it?", "Delete", "Cancel");
    DesktopWindow window (content);
    InputEvents events (window);

    int confirmed = 0, cancelled = 0;
    content.confirmButton.onClick = [&] { ++confirmed; };
    content.cancelButton.onClick = [&] { ++cancelled; };

    events.click (content.confirmButton);
    EXPECT_EQ (confirmed, 1);
    EXPECT_EQ (cancelled, 0);
    events.click (content.cancelButton);
    EXPECT_EQ (confirmed, 1);
    EXPECT_EQ (cancelled, 1);
    // A click on the message must reach neither button, so the sum stays at 2.
    events.click (content.messageLabel);
    EXPECT_EQ (confirmed + cancelled, 2);
}

TEST_F (DialogContentWindow, ReturnInTheNameFieldSubmits)
{
    PresetNameContent content ("Save Preset", "Name the preset.", "Warm Bus");
    DesktopWindow window (content);
    InputEvents events (window);

    int submitted = 0, saved = 0;
    // Return in the field and a click on the button are separate callbacks, and neither triggers
    // the other. Code using the dialog has to set both.
    content.onSubmit = [&] { ++submitted; };
    content.acceptButton.onClick = [&] { ++saved; };

    // Keys go to the focused component, so without focus the checks below would say nothing about
    // the field.
    ASSERT_TRUE (window.focus (content.textField));
    events.pressKey (juce::KeyPress ('x', juce::ModifierKeys(), 'x'));
    EXPECT_TRUE (events.pressKey (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (submitted, 1);
    // The typed x lands at the end of the preset text, and Return has added no line break.
    EXPECT_EQ (content.textField.getText(), "Warm Busx");
    EXPECT_FALSE (content.textField.getText().containsChar ('\n'));

    events.click (content.acceptButton);
    EXPECT_EQ (saved, 1);
    EXPECT_EQ (submitted, 1);
}

TEST_F (DialogContentWindow, ReturnWithoutSubmitReachesTheFieldsListeners)
{
    QelDialog::QelDialogTextEditor field;
    field.setSize (200, 32);
    DesktopWindow window (field);
    InputEvents events (window);

    int returns = 0;
    // The editor's ordinary JUCE callback, used as long as `onReturn` is not set.
    field.onReturnKey = [&] { ++returns; };
    ASSERT_TRUE (window.focus (field));
    events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    // JUCE's editor announces Return through a posted message, so the callback runs only once the
    // message loop has turned.
    pumpMessages (50);
    EXPECT_EQ (returns, 1);

    int own = 0;
    field.onReturn = [&] { ++own; };
    events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    // Pumped again so that a late `onReturnKey` would show up in the count: once `onReturn` is
    // set, it replaces the ordinary callback and does not run beside it.
    pumpMessages (50);
    EXPECT_EQ (own, 1);
    EXPECT_EQ (returns, 1);
}

TEST_F (DialogContentWindow, LongMessageScrollsWithTheWheel)
{
    ConfirmContent content ("Error", longMessage, "OK", {});
    DesktopWindow window (content);
    InputEvents events (window);
    auto& label = content.messageLabel;
    const auto& bar = label.getScrollBar();

    // At the height limit the label is 360 - 112 = 248 pixels high, less than its text, so the bar
    // has something to scroll.
    ASSERT_EQ (content.getHeight(), 360);
    ASSERT_TRUE (bar.isVisible());
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (label.getWidth() - 10, 0, 10, label.getHeight()));
    // The bar works in pixels: its limit is the height of the whole text, its size the visible
    // part, and its start the text row at the top of the label.
    EXPECT_EQ (bar.getMaximumRangeLimit(), label.getTextHeightForWidth (label.getWidth()));
    EXPECT_EQ (bar.getCurrentRangeStart(), 0.0);
    EXPECT_EQ (bar.getCurrentRangeSize(), label.getHeight());

    // A turn of a plain wheel moves 140 pixels per unit, and a negative delta goes down the text:
    // 0.5 gives 70, and the 0.25 back up leaves 35.
    events.wheel (label, { 100.0f, 100.0f }, -0.5f);
    EXPECT_DOUBLE_EQ (bar.getCurrentRangeStart(), 70.0);
    events.wheel (label, { 100.0f, 100.0f }, 0.25f);
    EXPECT_DOUBLE_EQ (bar.getCurrentRangeStart(), 35.0);

    // Sent straight to the window's peer, so that the details can carry the smooth flag. The peer
    // expects the point in window coordinates, not in the label's.
    const auto peerPoint = window.getContent().getLocalPoint (&label, juce::Point<float> (100.0f, 100.0f));
    window.getPeer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, peerPoint,
                                       juce::Time::currentTimeMillis(), smoothWheel (-0.1f));
    // A smooth turn moves 512 pixels per unit, so 0.1 adds 51.2 to the 35 already scrolled. The
    // tolerance covers the delta being a float.
    EXPECT_NEAR (bar.getCurrentRangeStart(), 35.0 + 51.2, 1e-3);

    // Would move 14000 pixels; the start must stop where the last full view of the text begins,
    // with the view's size unchanged.
    events.wheel (label, { 100.0f, 100.0f }, -100.0f);
    EXPECT_DOUBLE_EQ (bar.getCurrentRangeStart(), bar.getMaximumRangeLimit() - label.getHeight());
    EXPECT_DOUBLE_EQ (bar.getCurrentRangeSize(), label.getHeight());

    // A new text that fits must also undo the old scroll position, or it would be drawn out of
    // view.
    label.setText ("Short now.", juce::sendNotificationSync);
    EXPECT_EQ (bar.getCurrentRangeStart(), 0.0);
    EXPECT_FALSE (bar.isVisible());
}

TEST_F (DialogContentWindow, ShortMessageIgnoresTheWheelAndHidesTheBar)
{
    ConfirmContent content ("Saved", "Saved.", "OK", {});
    DesktopWindow window (content);
    InputEvents events (window);

    EXPECT_FALSE (content.messageLabel.getScrollBar().isVisible());
    events.wheel (content.messageLabel, { 50.0f, 20.0f }, -1.0f);
    EXPECT_EQ (content.messageLabel.getScrollBar().getCurrentRangeStart(), 0.0);
}

/** Holds a message label and counts the wheel turns that reach it from its child. */
struct WheelCountingParent : public juce::Component
{
    WheelCountingParent (const juce::String& text, int height)
    {
        label.setFont (makeMontserratFont (16.0f));
        label.setText (text, juce::dontSendNotification);
        addAndMakeVisible (label);
        setSize (452, height);
        // The label covers its whole parent, so a wheel turn over the window always meets the
        // label first.
        label.setBounds (getLocalBounds());
    }
    // A JUCE component passes an unhandled wheel turn on to its parent, so a count above 0 means
    // the label let one through.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelsReceived; }

    ModalMessageLabel label;
    int wheelsReceived = 0;
};

TEST_F (DialogContentWindow, WheelStopsAtTheLabelScrollingOrNot)
{
    // The short text has nothing to scroll, yet must swallow the turn as well; otherwise something
    // behind the message would scroll.
    for (const auto& text : { juce::String ("Saved."), longMessage })
    {
        WheelCountingParent parent (text, 120);
        DesktopWindow window (parent);
        InputEvents events (window);

        events.wheel (parent.label, { 50.0f, 50.0f }, -1.0f);
        EXPECT_EQ (parent.wheelsReceived, 0) << text.length();
        // One full unit down is 140 pixels where there is a bar, and no movement where there is
        // none.
        EXPECT_EQ (parent.label.getScrollBar().getCurrentRangeStart(), parent.label.getScrollBar().isVisible() ? 140.0 : 0.0);
    }
}

//==============================================================================
/** The rows of `area` in which any pixel is near white. */
juce::Range<int> whiteRows (const juce::Image& image, juce::Rectangle<int> area)
{
    int first = -1, last = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        if (countPixelsNear (image, { area.getX(), y, area.getWidth(), 1 }, juce::Colours::white, 60) > 0)
        {
            // The first hit is kept and the last one moves along, so blank rows between text lines
            // fall inside the range.
            if (first < 0)
                first = y;
            last = y;
        }
    // The end is one past the last hit, so the length is the number of rows spanned; without a hit
    // the range is empty.
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

/** The columns of `area` in which any pixel is near white. */
juce::Range<int> whiteColumns (const juce::Image& image, juce::Rectangle<int> area)
{
    // Works as `whiteRows` does, but scans strips one pixel wide over the full height of the area.
    int first = -1, last = -1;
    for (int x = area.getX(); x < area.getRight(); ++x)
        if (countPixelsNear (image, { x, area.getY(), 1, area.getHeight() }, juce::Colours::white, 60) > 0)
        {
            if (first < 0)
                first = x;
            last = x;
        }
    return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
}

TEST_F (DialogContentsTest, ShortMessageSitsInTheVerticalMiddle)
{
    ModalMessageLabel label;
    label.setFont (makeMontserratFont (16.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setText ("Saved.", juce::dontSendNotification);
    label.setSize (452, 120);

    // On black, only the white text can come out near white.
    const auto image = renderOver (label, juce::Colours::black);
    const auto rows = whiteRows (image, image.getBounds());
    // An empty range would put the middle at 0 and report a misplaced text where there is none at
    // all.
    ASSERT_FALSE (rows.isEmpty());
    // Half of 120, with some tolerance because the ink of "Saved." does not fill its line evenly:
    // it has no descenders.
    EXPECT_NEAR ((rows.getStart() + rows.getEnd()) * 0.5, 60.0, 4.0);
    const auto columns = whiteColumns (image, image.getBounds());
    // The text is centred in the width without the rightmost 14 pixels, around 219 and not 226,
    // even though no scroll bar is showing.
    EXPECT_NEAR ((columns.getStart() + columns.getEnd()) * 0.5, (452 - 14) * 0.5, 3.0);
}

TEST_F (DialogContentsTest, OneLongWordWrapsInsideTheLabel)
{
    ModalMessageLabel label;
    label.setFont (makeMontserratFont (16.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setText (oneLongWord, juce::dontSendNotification);

    const auto oneLine = ModalMessageLabel().getTextHeightForWidth (452);
    const auto height = label.getTextHeightForWidth (452);
    // The text can use 452 - 14 = 438 pixels per line. Dividing the unbroken width by that and
    // rounding up gives the fewest lines possible; uneven breaks can only add more.
    const auto lineCount = (int) std::ceil (makeMontserratFont (16.0f).getStringWidthFloat (oneLongWord) / 438.0f);
    // A lower bound: at least 16 pixels for each line, plus the fixed 4.
    EXPECT_GE (height, 4 + lineCount * 16) << "one line would be " << oneLine;

    label.setSize (452, height);
    const auto image = renderOver (label, juce::Colours::black);
    keepForLooking (image, "dialog-long-word");
    // The 14 columns on the right must stay free of text; a word that was not split would run into
    // them.
    EXPECT_EQ (countPixelsNear (image, { 438, 0, 14, height }, juce::Colours::white, 60), 0);
    const auto rows = whiteRows (image, image.getBounds());
    // One line fewer than counted, because the ink of the first and last lines does not fill their
    // full height.
    EXPECT_GE (rows.getLength(), (lineCount - 1) * 16);
    // The label is exactly as high as its text, which must count as fitting.
    EXPECT_FALSE (label.getScrollBar().isVisible());
}

TEST_F (DialogContentsTest, PanelFillsTheContent)
{
    ConfirmContent content ("Title", "Message", "OK", "Cancel");
    const auto image = renderComponent (content);
    EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 128);   // rounded corner
    // At x 240 this point lies in the 20-pixel space between the buttons, which end at 230 and
    // start at 250, so it shows the panel itself.
    EXPECT_GT (pixelAt (image, 240, 150).getAlpha(), 200);
}
} // namespace
